/*
 * Collects a run's findings, kept in line order, and counts them by severity and by code. Add
 * keeps only the first kFindingsKeptPerCode findings of each code and records just the lines of
 * the next few. The Withdraw, Refix and AddEvidence methods change the kept list and keep the
 * counts matched to it. SetCause links a consequence to its cause, and PutCausesFirst then does
 * the reordering. Code texts and severities come from the catalog through KindOf.
 */
#include "check/findings/finding.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "check/findings/finding_catalog.h"

namespace brindoka {
namespace {

// A cause is matched by code and line, not by identity.
bool IsCauseOf(const Finding& cause, const Finding& f) {
  return f.causedBy && f.causedBy->code == cause.code && f.causedBy->line == cause.line;
}

}  // namespace

const char* CodeText(Code code) { return KindOf(code).code; }

Severity SeverityOf(Code code) { return KindOf(code).severity; }

// Ordering by text is what lists counts_ alphabetically.
bool ByCodeText::operator()(Code a, Code b) const {
  return std::strcmp(CodeText(a), CodeText(b)) < 0;
}

void Findings::Add(Finding finding) {
  // The severity total counts every finding, even one that is dropped.
  ++counted_[static_cast<std::size_t>(finding.severity)];
  // The count rises before the test, so the first finding past kFindingsKeptPerCode goes to
  // moreLines_.
  if (++counts_[finding.code] > kFindingsKeptPerCode) {
    std::vector<std::size_t>& more = moreLines_[finding.code];
    if (more.size() < kFindingsNamedPerCode) more.push_back(finding.line);
    return;
  }
  // upper_bound inserts after any findings already on the same line, so those keep the order they
  // arrived in.
  auto after = std::upper_bound(kept_.begin(), kept_.end(), finding.line,
                                [](std::size_t line, const Finding& f) { return line < f.line; });
  kept_.insert(after, std::move(finding));
}

std::vector<std::size_t> Findings::MoreLines(Code code) const {
  auto found = moreLines_.find(code);
  return found == moreLines_.end() ? std::vector<std::size_t>{} : found->second;
}

std::vector<Finding> Findings::Withdraw(Severity severity) {
  std::vector<Finding> withdrawn, kept;
  for (Finding& f : kept_) (f.severity == severity ? withdrawn : kept).push_back(std::move(f));
  kept_ = std::move(kept);
  // map::erase returns the next iterator, which keeps the walk valid while entries are removed.
  for (auto it = counts_.begin(); it != counts_.end();) {
    if (SeverityOf(it->first) != severity) {
      ++it;
      continue;
    }
    moreLines_.erase(it->first);
    it = counts_.erase(it);
  }
  counted_[static_cast<std::size_t>(severity)] = 0;
  return withdrawn;
}

void Findings::Withdraw(Code code) {
  std::vector<Finding> kept;
  for (Finding& f : kept_) {
    if (f.code != code) kept.push_back(std::move(f));
  }
  kept_ = std::move(kept);
  auto counted = counts_.find(code);
  if (counted == counts_.end()) return;
  // The code's full count, kept or not, is taken off its severity total.
  counted_[static_cast<std::size_t>(SeverityOf(code))] -= counted->second;
  counts_.erase(counted);
  moreLines_.erase(code);
}

bool Findings::Refix(Code code, std::size_t line, std::string fix, std::vector<LineEdit> edits) {
  for (Finding& f : kept_) {
    if (f.code != code || f.line != line) continue;
    f.fix = std::move(fix);
    f.edits = std::move(edits);
    return true;
  }
  return false;
}

// Words go to the kept finding of the code with the lowest line.
bool Findings::AddEvidence(Code code, const std::string& words) {
  for (Finding& f : kept_) {
    if (f.code != code) continue;
    f.message += "; " + words;
    return true;
  }
  return false;
}

void Findings::SetCause(std::size_t index, const Finding& cause) {
  Finding& f = kept_[index];
  f.causedBy = Cause{cause.code, cause.line};
  f.fix = std::string("mend its cause first: ") + CodeText(cause.code) +
          (cause.line != 0 ? " on line " + std::to_string(cause.line) : std::string());
  f.edits.clear();
}

void Findings::PutCausesFirst() {
  std::vector<Finding> ordered;
  std::vector<bool> placed(kept_.size(), false);
  // Each finding, then (depth first) what follows from it.
  std::function<void(std::size_t)> place = [&](std::size_t i) {
    if (placed[i]) return;
    placed[i] = true;
    ordered.push_back(kept_[i]);
    for (std::size_t j = 0; j < kept_.size(); ++j) {
      if (!placed[j] && IsCauseOf(kept_[i], kept_[j])) {
        place(j);
      }
    }
  };
  auto isCaused = [&](const Finding& f) {
    for (const Finding& cause : kept_) {
      if (&cause != &f && IsCauseOf(cause, f)) return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (!isCaused(kept_[i])) place(i);
  }
  // Any finding still unplaced has no root, being part of a cycle, and is placed in line order.
  for (std::size_t i = 0; i < kept_.size(); ++i) place(i);  // a cycle, should one arise
  kept_ = std::move(ordered);
}

std::size_t Findings::Count(Severity severity) const {
  return counted_[static_cast<std::size_t>(severity)];
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
  }
  // This is reached only for a value outside the three severities.
  return "";
}

std::size_t Findings::Count(Code code) const {
  auto found = counts_.find(code);
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace brindoka
