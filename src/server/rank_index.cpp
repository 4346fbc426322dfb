/*
 * Keeps a count per score in a Fenwick tree that Add updates and Prefix sums. Add calls Grow
 * first, so the tree covers the score before it is touched.
 */
#include "server/rank_index.h"

namespace server {

void RankIndex::Grow(std::int64_t score) {
  std::size_t size = tree_.empty() ? 1024 : tree_.size() - 1;
  if (!tree_.empty() && static_cast<std::size_t>(score) < size) return;
  while (static_cast<std::size_t>(score) >= size) size *= 2;
  // Rebuild: read the counts back out, then add them into the larger tree.
  std::vector<std::int64_t> counts;
  // The old counts must be read through Prefix before assign clears the tree. A score of 1500
  // takes 1024 scores to 2048.
  const std::size_t old = tree_.empty() ? 0 : tree_.size() - 1;
  for (std::size_t s = 0; s < old; ++s)
    counts.push_back(Prefix(static_cast<std::int64_t>(s)) - (s ? Prefix(static_cast<std::int64_t>(s) - 1) : 0));
  tree_.assign(size + 1, 0);
  for (std::size_t s = 0; s < counts.size(); ++s)
    for (std::size_t i = s + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += counts[s];
}

void RankIndex::Add(std::int64_t score, std::int64_t delta) {
  if (score < 0) score = 0;
  Grow(score);
  // Adding the lowest set bit visits each covering node: score 5 starts at 6, then 8, 16 and on.
  for (std::size_t i = static_cast<std::size_t>(score) + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  total_ += delta;
}

std::int64_t RankIndex::Prefix(std::int64_t score) const {
  if (tree_.empty() || score < 0) return 0;
  std::size_t i = static_cast<std::size_t>(score) + 1;
  // Scores past the end use the last node, which holds the whole count because the size is a power
  // of two.
  if (i >= tree_.size()) i = tree_.size() - 1;
  std::int64_t sum = 0;
  for (; i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

std::int64_t RankIndex::Above(std::int64_t score) const { return total_ - Prefix(score); }

}  // namespace server
