/*
 * Builds the title, footer and PDF save request from the shared state; the request reuses the
 * title to decide its folder and file name.
 */
#include "text/print_pages.h"

#include <filesystem>

#include "state/shared_state.h"
#include "text/output_commands.h"

namespace ordvik {

std::string PrintTitle(const SharedState& s) {
  const std::string& name = s.OutputFileName;
  // Only the last part of the path is compared, so the folder does not matter.
  if (name.empty() || std::filesystem::path(name).filename() == kCommFileName) return "Namnlös";
  return std::filesystem::path(name).filename().string();
}

std::string PrintPageFooter(int page, int pages) {
  return "Sida " + std::to_string(page) + " av " + std::to_string(pages);
}

FileDialogRequest PdfSaveRequest(const SharedState& s) {
  FileDialogRequest request = FileDialogRequest::Save("SaveDialogPdf", "Spara som PDF", true);
  request.filter = "PDF-filer (*.pdf);;Alla filer (*)";
  if (PrintTitle(s) != "Namnlös") {
    request.startFolder = std::filesystem::path(s.OutputFileName).parent_path().string();
  }
  // The last extension is replaced: "rapport.txt" offers "rapport.pdf", and a text without its own
  // file offers "Namnlös.pdf".
  request.fileName = std::filesystem::path(PrintTitle(s)).stem().string() + ".pdf";
  return request;
}

}  // namespace ordvik
