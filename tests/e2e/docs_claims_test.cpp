// What the README and docs/ say of the build holds for this build: every
// option of --help is in the options table and every option of the table in
// --help, the example build line is the one this build writes, and the
// figures quoted (the level's rows, the input file limit, the version in the
// packages' names) are the build's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "host/core/input_script.h"
#include "support/file_bytes.h"
#include "support/test_pc.h"

namespace {

namespace fs = std::filesystem;

std::string Doc(const std::string& name) {
  return testing_files::ReadWholeFile(fs::path(ZEPO_SOURCE_DIR) / name);
}

// Every first group of pattern in text, in order.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

std::string Listed(const std::set<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += " " + name;
  return list.empty() ? " (none)" : list;
}

TEST(DocsClaims, TheOptionsTableHoldsEveryOptionOfHelpAndNoOther) {
  e2e::GameRunOptions options;
  options.frames = std::nullopt;
  options.hostOptions = {"--help"};
  const e2e::GameRun help = e2e::RunGame(options);
  ASSERT_EQ(help.exitCode, 0) << help.err;
  // "  --frames N   power off ..." : an option begins a line of the usage text.
  const std::vector<std::string> helpList = AllMatches(help.out, R"((?:^|\n)  (--[a-z][a-z-]*))");
  const std::set<std::string> inHelp(helpList.begin(), helpList.end());
  // "| `--frames N` | power off ... |" : a row of the table.
  const std::vector<std::string> tableList =
      AllMatches(Doc("docs/command-line.md"), R"((?:^|\n)\| `(--[a-z][a-z-]*))");
  const std::set<std::string> inTable(tableList.begin(), tableList.end());
  ASSERT_GE(inHelp.size(), 10u) << help.out;

  std::set<std::string> notInTable, notInHelp;
  for (const std::string& name : inHelp) {
    if (!inTable.count(name)) notInTable.insert(name);
  }
  for (const std::string& name : inTable) {
    if (!inHelp.count(name)) notInHelp.insert(name);
  }
  EXPECT_TRUE(notInTable.empty()) << "in --help but not in the table of docs/command-line.md:"
                                  << Listed(notInTable);
  EXPECT_TRUE(notInHelp.empty()) << "in the table of docs/command-line.md but not in --help:"
                                 << Listed(notInHelp);
}

TEST(DocsClaims, TheExampleBuildLineIsTheOneThisBuildWrites) {
  const fs::path recording = testing_pc::ScratchDirectory("docs-claims") / "build.rec";
  e2e::GameRunOptions options;
  options.frames = 1;
  options.hostOptions = {"--record", recording.string()};
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> written =
      AllMatches(testing_files::ReadWholeFile(recording), R"(\n(# build [^\n]*))");
  ASSERT_EQ(written.size(), 1u) << testing_files::ReadWholeFile(recording);
  const std::vector<std::string> quoted =
      AllMatches(Doc("docs/command-line.md"), R"(`(# build [^`]*)`)");
  ASSERT_EQ(quoted.size(), 1u) << "docs/command-line.md quotes one build line";
  EXPECT_EQ(quoted[0], written[0]) << "put this build's line in docs/command-line.md";
}

TEST(DocsClaims, TheFiguresQuotedAreTheBuildsOwn) {
  // The level: a 17-byte header, then 20 blocks a row.
  const auto levelBytes = fs::file_size(e2e::BuiltDataFolder() / "DIE_ZEPO.LEV");
  const std::string rows = std::to_string((levelBytes - 17) / 20);
  const std::vector<std::string> quotedRows =
      AllMatches(Doc("README.md"), R"(runs ([0-9,]+) rows)");
  ASSERT_EQ(quotedRows.size(), 1u);
  EXPECT_EQ(std::regex_replace(quotedRows[0], std::regex(","), ""), rows)
      << "README.md: the level's rows";

  const std::vector<std::string> limit =
      AllMatches(Doc("docs/command-line.md"), R"(regular file of at most ([0-9]+) MB)");
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0], std::to_string(kInputFileLimit / (1024 * 1024))) << "docs/command-line.md";

  struct Named {
    std::string doc;
    std::string pattern;
  };
  for (const Named& named : {Named{"docs/windows.md", R"(die-zepo-([0-9.]+)-windows\.zip)"},
                             Named{"docs/installing.md", R"(die-zepo_([0-9.]+)_amd64\.deb)"},
                             Named{"docs/command-line.md", R"(# build ([0-9.]+) data)"}}) {
    const std::vector<std::string> versions = AllMatches(Doc(named.doc), named.pattern);
    ASSERT_FALSE(versions.empty()) << named.doc << ": " << named.pattern;
    for (const std::string& version : versions)
      EXPECT_EQ(version, ZEPO_PROJECT_VERSION) << named.doc;
  }
}

}  // namespace
