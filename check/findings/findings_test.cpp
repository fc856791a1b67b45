/*
 * Tests the finding catalog and the Findings collection. Each catalog kind must round-trip through
 * its code text, pass its severity to a new finding, and have an explanation that opens with the
 * code and carries a Fix line. Findings keeps a few findings per code while counting every one,
 * and can withdraw a whole severity. It also moves each consequence after its cause, replacing the
 * consequence's fix with a pointer to that cause.
 */
#include "check/findings/finding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings/finding_catalog.h"

namespace brindoka {
namespace {

std::vector<std::size_t> LinesOf(const Findings& findings) {
  std::vector<std::size_t> lines;
  for (const Finding& f : findings.Kept()) lines.push_back(f.line);
  return lines;
}

TEST(FindingCatalog, EveryCodeIsNamedByItsTextAndTakesItsSeverity) {
  for (const FindingKind& kind : kFindingKinds) {
    Code named;
    ASSERT_TRUE(CodeNamed(kind.code, &named)) << kind.code;
    EXPECT_EQ(named, kind.id);
    EXPECT_EQ(Finding(kind.id, 1, "m", "f").severity, kind.severity) << kind.code;
    // The explanation must begin with the code's own text, at position 0.
    EXPECT_EQ(ExplainFinding(kind).find(kind.code), 0u) << kind.code;
    EXPECT_NE(ExplainFinding(kind).find("\nFix: "), std::string::npos) << kind.code;
  }
  Code none;
  EXPECT_FALSE(CodeNamed("no-such-code", &none));
  // The limits the texts name are the code's own.
  EXPECT_NE(std::string(KindOf(Code::LongLine).title).find("254"), std::string::npos);
  EXPECT_NE(std::string(KindOf(Code::DryRunTimedOut).explanation).find("30 s"), std::string::npos);
}

// A mistake repeated a million times: a few kept in line order, every one
// counted, the next few lines named.
TEST(Findings, KeepAFewOfEachCodeAndCountThemAll) {
  Findings findings;
  // Lines are added from 100 downward, so the kept ones follow the order they were added, not the
  // lowest line numbers.
  for (std::size_t line = 100; line > 0; --line) findings.Add({Code::RepeatedKey, line, "", ""});
  findings.Add({Code::MainClassEmpty, 50, "", ""});
  EXPECT_EQ(findings.Count(Code::RepeatedKey), 100u);
  EXPECT_EQ(findings.Count(Severity::Warning), 100u);
  EXPECT_EQ(findings.Count(Severity::Error), 1u);
  // The first three added (lines 100, 99, 98), ordered by line.
  EXPECT_EQ(LinesOf(findings), (std::vector<std::size_t>{50, 98, 99, 100}));
  // These are the next three added after the kept three, listed in the order they were added.
  EXPECT_EQ(findings.MoreLines(Code::RepeatedKey), (std::vector<std::size_t>{97, 96, 95}));
  EXPECT_EQ(findings.Counts().at(Code::RepeatedKey), 100u);
}

TEST(Findings, WithdrawTakesBackASeverityWhole) {
  Findings findings;
  for (std::size_t line = 1; line <= 5; ++line) findings.Add({Code::MainClassEmpty, line, "", ""});
  findings.Add({Code::LongLine, 9, "", ""});
  std::vector<Finding> errors = findings.Withdraw(Severity::Error);
  EXPECT_EQ(errors.size(), 3u);  // the kept ones
  EXPECT_EQ(findings.Count(Severity::Error), 0u);
  EXPECT_EQ(findings.Count(Code::MainClassEmpty), 0u);
  EXPECT_TRUE(findings.MoreLines(Code::MainClassEmpty).empty());
  EXPECT_EQ(LinesOf(findings), std::vector<std::size_t>{9});
}

// A consequence comes right after its cause and takes the cause's fix.
TEST(Findings, EachCauseComesBeforeWhatFollowsFromIt) {
  Findings findings;
  findings.Add({Code::SettingLeftEmpty, 2, "", "add it", {{LineEdit::Kind::Delete, 2, ""}}});
  findings.Add({Code::RepeatedKey, 4, "", ""});
  findings.Add({Code::BracketEntryEndsSection, 7, "", ""});
  findings.SetCause(0, findings.Kept()[2]);
  findings.PutCausesFirst();
  EXPECT_EQ(LinesOf(findings), (std::vector<std::size_t>{4, 7, 2}));
  const Finding& consequence = findings.Kept()[2];
  ASSERT_TRUE(consequence.causedBy.has_value());
  EXPECT_EQ(consequence.causedBy->code, Code::BracketEntryEndsSection);
  EXPECT_EQ(consequence.causedBy->line, 7u);
  EXPECT_EQ(consequence.fix, "mend its cause first: bracket-entry-ends-section on line 7");
  // Its own edits are dropped along with its fix.
  EXPECT_TRUE(consequence.edits.empty());
}

}  // namespace
}  // namespace brindoka
