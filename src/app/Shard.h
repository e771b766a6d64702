#pragma once

#include "BatchPlan.h"

namespace calvenne::app {

// Keeps the `shard`-th of `shards` shares of the plan's presentations (and
// of the inputs that fail before converting, which are reported by the share
// that holds them). The shares are dealt from the sorted list of paths, one
// in turn to each, so every task of a cluster job works out the same split on
// its own, each presentation falls in exactly one share, and the shares
// differ in size by one at most. Output folders keep the names the whole
// plan gave them.
void keepShard(frontend::BatchPlan &plan, int shard, int shards);

} // namespace calvenne::app
