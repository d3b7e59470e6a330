#include "text/print_pages.h"

#include <gtest/gtest.h>

#include "state/shared_state.h"

namespace ordvik {
namespace {

TEST(PrintPages, TitleFooterAndThePdfsPlace) {
  SharedState s = MakeStartupState();
  // The communication file is no file of the user's: the text has none yet.
  EXPECT_EQ(PrintTitle(s), "Namnlös");
  EXPECT_EQ(PdfSaveRequest(s).fileName, "Namnlös.pdf");
  EXPECT_EQ(PdfSaveRequest(s).startFolder, "");
  EXPECT_TRUE(PdfSaveRequest(s).confirmOverwrite);

  s.OutputFileName = "/home/lerare/texter/brev.txt";
  EXPECT_EQ(PrintTitle(s), "brev.txt");
  EXPECT_EQ(PdfSaveRequest(s).fileName, "brev.pdf");
  EXPECT_EQ(PdfSaveRequest(s).startFolder, "/home/lerare/texter");

  EXPECT_EQ(PrintPageFooter(1, 1), "Sida 1 av 1");
  EXPECT_EQ(PrintPageFooter(12, 30), "Sida 12 av 30");
}

}  // namespace
}  // namespace ordvik
