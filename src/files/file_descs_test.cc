#include "files/file_descs.h"

#include <gtest/gtest.h>

#include "files/list_entry.h"
#include "host/directory_listing.h"
#include "host/fake_host.h"
#include "host/file_system.h"
#include "host/scratch_dir_test.h"

namespace vorlane {
namespace {

using Paths = std::vector<std::string>;

class FileDescs : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    for (const char* f :
         {"a.txt", "B.TXT", "chapter-one.txt", "d.txtx", "my notes.txt", "README", "Makefile",
          "x.doc", "Docs/c.txt", "Docs/sub1/d.txt", "Docs/sub1/deep/f.txt", "Docs/sub2/e.txt",
          "Docs/.hidden/h.txt", "Docs/v1.2/i.txt", "Docs/v1.2/in/j.txt", "Docs/Long Dir/k.txt"})
      Put(f, "text\n");
  }
  // Runs the expansion and returns the records' paths relative to the
  // scratch directory, in host form.
  Paths Expand(const Paths& descs, int recurse = 0, int level = 99, int noDelete = 0) {
    records.clear();
    FakeHost host;
    RunState s(host);
    s.options.FileDescs = descs;
    s.options.FileDescsTyped = typed;
    s.settings.Recurse = recurse;
    s.settings.RecurseLevel = level;
    s.settings.NoDelete = noDelete;
    s.settings.Verbose = verbose;
    ExpandFileDescs(s);
    EXPECT_EQ(s.lists.listWriter->Close(), 0);
    screen = host.Screenshot();
    warnings = s.run.Warnings;
    Paths out;
    std::stringstream in(Read("VORLANE.$$$"));
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(line.back(), '\r');
      line.pop_back();
      records.push_back(line);
      EXPECT_TRUE(ParseListEntry(s, line));
      std::string path = s.entry.EntryPath;
      for (char& c : path)
        if (c == '\\') c = '/';
      out.push_back(path.rfind(dir_ + "/", 0) == 0 ? path.substr(dir_.size() + 1) : "?" + path);
    }
    return out;
  }
  int verbose = 0;
  Paths typed;  // the descriptions as typed, when a test gives them
  std::string screen;
  long warnings = 0;
  Paths records;
};

TEST_F(FileDescs, WildcardsInTheCurrentDirectory) {
  // Names that fit 8.3 and longer ones, in listing order; *.TXT leaves
  // d.txtx; a description without a dot is a name without an extension.
  EXPECT_EQ(Expand({"*.TXT"}), (Paths{"a.txt", "B.TXT", "chapter-one.txt", "my notes.txt"}));
  // The record's dot after a name without extension is not opened.
  EXPECT_EQ(Expand({"README", "MAKEFILE.", "*"}),
            (Paths{"README", "Makefile", "Makefile", "README"}));
  EXPECT_EQ(Expand({"CHAP*.*", "?.DOC", "*.TXTX"}), (Paths{"chapter-one.txt", "x.doc", "d.txtx"}));
  EXPECT_EQ(Expand({".TXT", "NONE.TXT"}), Paths{});
}

// A description that does not fit 8.3 is matched whole against every name:
// cut to 8 and 3 it would select other files.
TEST_F(FileDescs, LongDescriptionsAreMatchedWholeAgainst83NamesToo) {
  for (const char* f : {"chapter1.txt", "chapter10.txt", "notes.txt.bak", "index.htm",
                        "index.html", "a.b.c"})
    Put(f, "x\n");
  EXPECT_EQ(Expand({"CHAPTER10.TXT"}), (Paths{"chapter10.txt"}));
  EXPECT_EQ(Expand({"NOTES.TXT.BAK"}), (Paths{"notes.txt.bak"}));
  EXPECT_EQ(Expand({"*.HTML"}), (Paths{"index.html"}));
  EXPECT_EQ(Expand({"CHAPTER1*.TXT"}), (Paths{"chapter1.txt", "chapter10.txt"}));  // 8.3 still
  EXPECT_EQ(Expand({"*.B.C", "A.B.*"}), (Paths{"a.b.c", "a.b.c"}));
}

TEST_F(FileDescs, DirectoryPartIsLookedUpAsTypedFirst) {
  Put("docs/a.txt", "lower\n");
  Put("DOCS/a.txt", "upper\n");
  // A spelling that exists as typed wins; any other is resolved ignoring
  // case (the smallest spelling by bytes: DOCS, before Docs and docs).
  typed = {"docs\\a.txt", "DOCS\\a.txt", "dOCS\\a.txt"};
  EXPECT_EQ(Expand({"DOCS\\A.TXT", "DOCS\\A.TXT", "DOCS\\A.TXT"}),
            (Paths{"docs/a.txt", "DOCS/a.txt", "DOCS/a.txt"}));
}

// Beside descriptions that match, each one that matches nothing gets a row;
// when none matches, the end of the run says so instead.
TEST_F(FileDescs, DescriptionsThatMatchNothingAreTold) {
  Expand({"A.TXT", "NOPE.TXT", "X.DOC", "NONE\\*.*", "my no*.txt", "my typo.txt"});
  EXPECT_EQ(screen,
            "*** File(s) not Found! <NOPE.TXT> ***\a\n"
            "*** File(s) not Found! <NONE\\*.*> ***\a\n"
            "*** File(s) not Found! <my typo.txt> ***\a\n");
  EXPECT_EQ(warnings, 3);
  EXPECT_EQ(Expand({"NOPE.TXT", "NONE\\*.*"}), Paths{});
  EXPECT_EQ(screen, "");
  EXPECT_EQ(warnings, 0);
}

TEST_F(FileDescs, DashIsStandardInputOnceAndAFileNamedDashIsDotSlashDash) {
  Put("-", "a file named dash\n");
  EXPECT_EQ(Expand({"-", "A.TXT", "-", ".\\-"}), (Paths{"?(standard input)", "a.txt", "-"}));
  EXPECT_EQ(records.front(), "-");
  EXPECT_EQ(warnings, 0);  // the second "-" is no description that matches nothing
  EXPECT_FALSE(Exists("VORLANE.$01"));  // standard input is never listed
}

TEST_F(FileDescs, SameFileTwiceGivesTwoRecords) {
  EXPECT_EQ(Expand({"A.TXT", "a.txt"}), (Paths{"a.txt", "a.txt"}));
}

TEST_F(FileDescs, NamedDirectoryResolvesCase) {
  EXPECT_EQ(Expand({"DOCS\\*.TXT"}), (Paths{"Docs/c.txt"}));
  EXPECT_EQ(Expand({dir_ + "/DOCS/SUB1/*.*"}), Paths{});  // "/" is no separator here
  std::string dos = dir_;
  for (char& c : dos)
    if (c == '/') c = '\\';
  EXPECT_EQ(Expand({"C:" + dos + "\\DOCS\\SUB1\\*.*"}), (Paths{"Docs/sub1/d.txt"}));
  EXPECT_EQ(Expand({"NOPE\\*.*"}), Paths{});
  EXPECT_EQ(Expand({"A:*.DOC"}), (Paths{"x.doc"}));  // a bare drive is the current directory
}

TEST_F(FileDescs, RecursionIsBreadthFirstAndBounded) {
  // Level 0 alone; then the direct subdirectories; then all. Hidden
  // directories are not entered; those below a dotted one are.
  EXPECT_EQ(Expand({"DOCS\\*.TXT"}, 1, 0), (Paths{"Docs/c.txt"}));
  EXPECT_EQ(Expand({"DOCS\\*.TXT"}, 1, 1),
            (Paths{"Docs/c.txt", "Docs/Long Dir/k.txt", "Docs/sub1/d.txt", "Docs/sub2/e.txt",
                   "Docs/v1.2/i.txt"}));
  EXPECT_EQ(Expand({"DOCS\\*.TXT"}, 1, 99),
            (Paths{"Docs/c.txt", "Docs/Long Dir/k.txt", "Docs/sub1/d.txt", "Docs/sub2/e.txt",
                   "Docs/v1.2/i.txt", "Docs/sub1/deep/f.txt", "Docs/v1.2/in/j.txt"}));
}

TEST_F(FileDescs, CaptureFilesDeletedUnlessNoDelete) {
  Expand({"A.TXT", "B.TXT"});
  EXPECT_FALSE(Exists("VORLANE.$01"));
  EXPECT_FALSE(Exists("VORLANE.$02"));
  Expand({"DOCS\\SUB1\\*.*", "B.TXT"}, 1, 99, 1);
  std::string header = " Directory of " + dir_ + "/Docs/sub1";
  for (char& c : header)
    if (c == '/') c = '\\';
  std::string capture = Read("VORLANE.$01");
  EXPECT_EQ(capture.rfind(header + "\r\n", 0), 0u) << capture;
  EXPECT_NE(capture.find(header + "\\deep\r\n"), std::string::npos) << capture;
  EXPECT_TRUE(Exists("VORLANE.$02"));
}

// With /ND each capture file holds the whole listings of its description;
// without, it holds what the scan acts on, names are looked up, and one file
// serves every description of its name in turn. Both select the same: the
// same records in the same order and the same rows.
TEST_F(FileDescs, KeptAndPassingCaptureFilesSelectTheSame) {
  Paths many;  // over 100: the capture names come round again
  for (int i = 0; i < 130; ++i)
    many.push_back(i % 3 == 0 ? "DOCS\\SUB1\\D.TXT" : i % 3 == 1 ? "A.TXT" : "NOPE.TXT");
  many.push_back("*.*");
  // A capture file that grew past what is appended to is made anew: the
  // whole listing of a big directory, then its names.
  for (int i = 0; i < 1700; ++i) Put("big/b" + std::to_string(i) + ".txt", "x");
  Paths big(101, "BIG\\B7.TXT");
  big[0] = "BIG\\*.*";
  big.push_back("BIG\\B1699.TXT");
  struct Case {
    Paths descs;
    int recurse, level;
  };
  const Case cases[] = {
      {{"A.TXT", "B.TXT", "A.TXT", "CHAPTER-ONE.TXT", "MY NOTES.TXT", "README", "MAKEFILE",
        "NONE.TXT", "X.DOC", "D.TXTX"},
       0,
       99},
      {{"DOCS\\C.TXT", "A.TXT", "DOCS\\NONE.TXT", "DOCS\\LONG DIR\\K.TXT", "NODIR\\A.TXT",
        "DOCS\\*.TXT", "*.TXT", "DOCS\\C.TXT"},
       0,
       99},
      {{"D.TXT", "E.TXT", "F.TXT", "J.TXT", "K.TXT", "H.TXT", "*.TXT", "DOCS\\V1.2\\J.TXT"}, 1, 99},
      {{"DOCS\\D.TXT", "DOCS\\F.TXT", "DOCS\\I.TXT", "DOCS\\C.TXT"}, 1, 1},
      {many, 1, 2},
      {big, 0, 99},
  };
  for (int v : {0, 1}) {
    verbose = v;
    for (const Case& c : cases) {
      Paths kept = Expand(c.descs, c.recurse, c.level, 1);
      Paths keptRecords = records;
      std::string keptScreen = screen;
      long keptWarnings = warnings;
      EXPECT_EQ(Expand(c.descs, c.recurse, c.level, 0), kept) << c.descs[0];
      EXPECT_EQ(records, keptRecords) << c.descs[0];
      EXPECT_EQ(screen, keptScreen) << c.descs[0];
      EXPECT_EQ(warnings, keptWarnings) << c.descs[0];
      for (int n = 0; n < 100; ++n) {
        std::string name = "VORLANE.$" + std::to_string(100 + n).substr(1);
        EXPECT_FALSE(Exists(name)) << name;
      }
    }
  }
}

TEST_F(FileDescs, KeptCaptureFilesHoldWholeListings) {
  Expand({"B.TXT", "DOCS\\SUB1\\D.TXT"}, 1, 99, 1);
  std::string dos = dir_;
  for (char& c : dos)
    if (c == '/') c = '\\';
  EXPECT_EQ(Read("VORLANE.$02"),
            ListDirectory("DOCS\\SUB1\\").text + ListDirectory(dos + "\\Docs\\sub1\\deep").text);
}

TEST_F(FileDescs, DescriptionHundredAndOneReusesTheFirstCaptureName) {
  Paths descs(101, "X.DOC");
  descs.back() = "A.TXT";
  EXPECT_EQ(Expand(descs, 0, 99, 1).size(), 101u);
  EXPECT_TRUE(Exists("VORLANE.$00"));  // description 100
  EXPECT_FALSE(Exists("VORLANE.$100"));
  // Deleted before use: the first listing is gone, the 101st stands alone.
  std::string capture = Read("VORLANE.$01");
  EXPECT_EQ(capture.find(" Directory of "), capture.rfind(" Directory of "));
}

TEST_F(FileDescs, OldListFileIsReplacedAndALinkNeverFollowed) {
  Put("VORLANE.$$$", "\\etc\\passwd.  1 01-01-24 12:00a\r\n");  // a leftover of this user
  EXPECT_EQ(Expand({"A.TXT"}), (Paths{"a.txt"}));
  ASSERT_EQ(::unlink("VORLANE.$$$"), 0);
  Put("victim", "keep");
  ASSERT_EQ(::symlink("victim", "VORLANE.$$$"), 0);
  FakeHost host;
  RunState s(host);
  s.options.FileDescs = {"A.TXT"};
  EXPECT_THROW(ExpandFileDescs(s), ProgramEnd);
  EXPECT_EQ(host.Screenshot(), "*** Error on Device Open! <VORLANE.$$$> ***\a\n 75=ErrNbr 0=ErrLin\n");
  EXPECT_EQ(Read("victim"), "keep");
}

TEST_F(FileDescs, ACaptureFileInTheWayIsAnOpenFailure) {
  // In the way before the run: the description is never listed into it.
  ASSERT_EQ(::mkfifo("VORLANE.$02", 0666), 0);
  FakeHost host;
  RunState s(host);
  s.options.FileDescs = {"A.TXT", "B.TXT"};
  EXPECT_THROW(ExpandFileDescs(s), ProgramEnd);
  EXPECT_EQ(host.Screenshot(), "*** Error on Device Open! <VORLANE.$02> ***\a\n 75=ErrNbr 0=ErrLin\n");
  EXPECT_FALSE(Exists("VORLANE.$$$"));  // the failed end removed the run's own files
  EXPECT_FALSE(Exists("VORLANE.$01"));
  EXPECT_TRUE(Exists("VORLANE.$02"));
}

TEST_F(FileDescs, RecordsKeepTheListingsRest) {
  // Directory, name, ".", extension, two blanks and the size field as listed
  // (the date and time are those of the files just made).
  Expand({"README", "MY?NOTES.TXT"});
  ASSERT_EQ(records.size(), 2u);
  std::string dos = dir_;
  for (char& c : dos)
    if (c == '/') c = '\\';
  EXPECT_EQ(records[0].substr(0, dos.size() + 21), dos + "\\README.           5 ");
  EXPECT_EQ(records[1].substr(0, dos.size() + 28), dos + "\\my%20notes.txt           5 ");
  EXPECT_EQ(records[0].size(), dos.size() + 1 + 7 + 2 + 27);
}

TEST_F(FileDescs, EveryRecordOpensTheFileItNames) {
  // Names without an extension travel as "README." and long ones escaped;
  // the reader gets the real file either way.
  Put("Docs/Long Dir/odd%20name.txt", "x\n");
  Expand({"*.*"}, 1, 99);
  ASSERT_EQ(records.size(), 16u);
  FakeHost host;
  RunState s(host);
  for (const std::string& record : records) {
    ASSERT_TRUE(ParseListEntry(s, record));
    ByteReader reader;
    EXPECT_EQ(reader.Open(s.entry.EntryPath), 0) << s.entry.EntryPath;
    EXPECT_EQ(reader.Size(), s.entry.EntryPath.find("odd") == std::string::npos ? 5 : 2);
  }
}

// A name the listing cannot hold is told when the description would print
// it, a subdirectory only when the walk would enter it.
TEST_F(FileDescs, LeftOutNamesAreToldWhenTheyWouldBePrinted) {
  Put("Docs/b\tc.txt", "x\n");
  Put("Docs/x\ty.doc", "x\n");
  Put("Docs/s\tub/z.txt", "x\n");
  Put("Docs/a\\b.txt", "x\n");
  const std::string row = "*** Name not Supported! <" + dir_ + "/Docs/";
  EXPECT_EQ(Expand({"DOCS\\*.TXT"}), (Paths{"Docs/c.txt"}));
  EXPECT_EQ(screen, row + "a\\b.txt> ***\a\n" + row + "b^Ic.txt> ***\a\n");
  EXPECT_EQ(warnings, 2);
  Expand({"DOCS\\*.TXT"}, 1, 1);
  EXPECT_EQ(screen, row + "a\\b.txt> ***\a\n" + row + "b^Ic.txt> ***\a\n" + row + "s^Iub> ***\a\n");
  Expand({"DOCS\\*.DOC"}, 1, 0);
  EXPECT_EQ(screen, row + "x^Iy.doc> ***\a\n");
  // Only these were selected: the description matched, so no not-found row.
  Expand({"DOCS\\B?C.*", "A.TXT"});
  EXPECT_EQ(screen, row + "b^Ic.txt> ***\a\n");
}

// "mk" and "mk." are two files here: each record names and opens its own.
TEST_F(FileDescs, NameWithATrailingDotIsAFileOfItsOwn) {
  Put("mk", "nodot\n");
  Put("mk.", "dot\n");
  EXPECT_EQ(Expand({"MK"}), (Paths{"mk", "mk."}));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(records[0], records[1]);
  FakeHost host;
  RunState s(host);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(ParseListEntry(s, records[i]));
    ByteReader reader;
    ASSERT_EQ(reader.Open(s.entry.EntryPath), 0);
    EXPECT_EQ(reader.Size(), i == 0 ? 6 : 4) << s.entry.EntryPath;
  }
}

TEST_F(FileDescs, VerboseShowsEachCommandOverTheLast) {
  verbose = 1;
  Expand({"DOCS\\SUB1\\*.TXT"}, 1, 99);
  EXPECT_EQ(screen, "  dir " + dir_ + "/Docs/sub1/deep/*.* >> VORLANE.$01");
}

}  // namespace
}  // namespace vorlane
