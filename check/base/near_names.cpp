/*
 * Measures how far two names are apart as case-blind optimal string alignment and picks a name's
 * nearest candidates from a list. NameDistance stops early, either on the length gap or when a
 * whole row of its table passes kMostNameEdits, and then returns kMostNameEdits + 1. NearestNames
 * keeps only candidates inside the bound, ranks them by that distance and drops repeats.
 */
#include "check/base/near_names.h"

#include <algorithm>
#include <cctype>

namespace brindoka {
namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 0x7F held in a signed char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::size_t NameDistance(const std::string& a, const std::string& b) {
  constexpr std::size_t kFar = kMostNameEdits + 1;
  if (a == b) return 0;
  std::size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
  // Each letter of the length gap needs its own insertion, so a longer gap can never come within
  // the bound.
  if (longer - shorter > kMostNameEdits) return kFar;
  // Optimal string alignment over three rows, letter case ignored.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Row zero is the cost of building each prefix of b from nothing, one insertion per letter.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // A swap of two neighbours costs one edit and is read from two rows back, so before must
      // hold row i - 2 here.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
      rowBest = std::min(rowBest, current[j]);
    }
    // Once every entry of a row is past the bound, the name is reported as far without finishing
    // the table.
    if (rowBest > kMostNameEdits) return kFar;
    // The three rows rotate, and the old before becomes current; every entry of current is written
    // again before it is read.
    before.swap(previous);
    previous.swap(current);
  }
  std::size_t distance = previous[b.size()];
  // Names that differ only in case give a table result of 0 but are not equal, so "Main" against
  // "main" returns 1.
  return std::min(std::max<std::size_t>(distance, 1), kFar);  // case alone: 1
}

std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t most) {
  std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    std::size_t distance = NameDistance(name, candidates[i]);
    // Only a name that is exactly equal scores 0, so the name itself is left out while a case-only
    // variant is kept.
    if (distance > 0 && distance <= kMostNameEdits) near.emplace_back(distance, i);
  }
  // A stable sort keeps the candidates' own order among equal distances.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> names;
  for (const auto& [distance, index] : near) {
    if (names.size() == most) break;
    // A candidate listed twice is returned once; with most at 0 the result is empty.
    if (std::find(names.begin(), names.end(), candidates[index]) == names.end()) {
      names.push_back(candidates[index]);
    }
  }
  return names;
}

}  // namespace brindoka
