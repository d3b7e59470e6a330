/*
 * Maps errno values to Swedish phrases, written in lower case without a full stop so that callers
 * can set them inside a longer message. The error_code overload checks the category first and then
 * uses the same table, so both ways of reporting a failure give the same wording.
 */
#include "base/error_text.h"

#include <cerrno>

namespace ordvik {

std::string ErrorText(int error) {
  switch (error) {
    case 0:
      return "inget fel";
    case EPERM:
      return "åtgärden är inte tillåten";
    case ENOENT:
      return "filen eller mappen finns inte";
    case EIO:
      return "in- eller utmatningsfel";
    case ENXIO:
      return "enheten finns inte";
    case E2BIG:
      return "argumentlistan är för lång";
    case ENOEXEC:
      return "filen är inget körbart program";
    case EBADF:
      return "ogiltig filreferens";
    case ECHILD:
      return "ingen barnprocess";
    // EWOULDBLOCK has the same value on Linux, so a case of its own would not compile.
    case EAGAIN:
      return "resursen är tillfälligt otillgänglig";
    case ENOMEM:
      return "minnet räcker inte";
    case EACCES:
      return "åtkomst nekas";
    case EBUSY:
      return "enheten eller resursen är upptagen";
    case EEXIST:
      return "filen finns redan";
    case EXDEV:
      return "länken går mellan två filsystem";
    case ENODEV:
      return "enheten finns inte";
    case ENOTDIR:
      return "inte en mapp";
    case EISDIR:
      return "är en mapp";
    case EINVAL:
      return "ogiltigt argument";
    // The limit for the whole system and the one for the process share a text.
    case ENFILE:
    case EMFILE:
      return "för många öppna filer";
    case ETXTBSY:
      return "programfilen används";
    case EFBIG:
      return "filen är för stor";
    case ENOSPC:
      return "disken är full";
    case ESPIPE:
      return "filen kan inte läsas på valfri plats";
    case EROFS:
      return "filsystemet är skrivskyddat";
    case EMLINK:
      return "för många länkar";
    case EPIPE:
      return "mottagaren har stängt";
    case ENAMETOOLONG:
      return "namnet är för långt";
    case ENOTEMPTY:
      return "mappen är inte tom";
    case ELOOP:
      return "för många symboliska länkar i rad";
    case EDQUOT:
      return "diskkvoten är slut";
    case EINTR:
      return "avbrutet av en signal";
    case ENOSYS:
      return "funktionen finns inte i systemet";
    case EOVERFLOW:
      return "värdet är för stort";
    case ETIMEDOUT:
      return "tiden tog slut";
    case ENOTSUP:
      return "stöds inte";
    default:
      // The number is kept so that an unlisted error can still be looked up.
      return "systemfel " + std::to_string(error);
  }
}

std::string ErrorText(const std::error_code& ec) {
  // A value has meaning only within its category: 2 is ENOENT in these two, but may be something
  // else in another. On POSIX systems both hold errno values, which is what the table expects.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
    return ErrorText(ec.value());
  }
  return ec.message();
}

}  // namespace ordvik
