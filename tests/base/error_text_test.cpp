/*
 * Checks that error numbers and std::error_code values become Swedish reasons, and that a failed
 * file read carries such a reason in its exception message.
 */
#include "base/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "base/line_reader.h"

namespace ordvik {
namespace {

TEST(ErrorText, TheSystemsReasonsInSwedish) {
  EXPECT_EQ(ErrorText(EPERM), "åtgärden är inte tillåten");
  EXPECT_EQ(ErrorText(ENOENT), "filen eller mappen finns inte");
  EXPECT_EQ(ErrorText(EACCES), "åtkomst nekas");
  EXPECT_EQ(ErrorText(ENOSPC), "disken är full");
  EXPECT_EQ(ErrorText(EISDIR), "är en mapp");
  // A number with no text of its own falls back to a general word followed by the number itself.
  EXPECT_EQ(ErrorText(99999), "systemfel 99999");
  // permission_denied has the value EACCES, so the generic category must give the same text as the
  // plain number above.
  EXPECT_EQ(ErrorText(std::make_error_code(std::errc::permission_denied)), "åtkomst nekas");
  EXPECT_EQ(ErrorText(std::error_code(ENOTDIR, std::system_category())), "inte en mapp");
  // Every reason is its own: no two values share a text by a slip of the table.
  std::set<std::string> seen;
  for (int e : {EPERM, ENOENT, EIO, EACCES, EBUSY, EEXIST, EXDEV, ENOTDIR, EISDIR, EINVAL, EFBIG,
                ENOSPC, EROFS, ENAMETOOLONG, ENOTEMPTY, ELOOP, EDQUOT}) {
    // insert reports false for a text already in the set, and the failure then prints the number
    // that repeated it.
    EXPECT_TRUE(seen.insert(ErrorText(e)).second) << e;
  }
}

TEST(ErrorText, AFailedReadEndsInSwedish) {
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "ordvik-saknas";
  try {
    ReadWholeFile(missing / "fil.txt");
    FAIL() << "a missing file was read";
  } catch (const FileReadError& e) {
    EXPECT_NE(std::string(e.what()).find("filen eller mappen finns inte"), std::string::npos)
        << e.what();
    // This is the C library's English text for ENOENT, which must not appear beside the Swedish
    // one.
    EXPECT_EQ(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ordvik
