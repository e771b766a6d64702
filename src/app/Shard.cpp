/*
 * Splits a batch plan among cluster tasks: the plan's paths are sorted, duplicates are removed,
 * and they are dealt round robin. Every presentation and problem whose path falls in another share
 * is dropped.
 */
#include "Shard.h"

#include <QSet>

namespace calvenne::app {

void keepShard(frontend::BatchPlan &plan, int shard, int shards)
{
    QStringList paths;
    for (const frontend::PlannedPresentation &presentation : plan.presentations)
        paths << presentation.path;
    for (const frontend::PlanProblem &problem : plan.problems)
        paths << problem.path;
    paths.sort();
    paths.removeDuplicates();
    QSet<QString> kept;
    // With 5 paths and 2 shards, shard 0 keeps indexes 0, 2 and 4, and shard 1 keeps 1 and 3.
    for (qsizetype i = shard; i < paths.size(); i += shards)
        kept.insert(paths[i]);
    plan.presentations.removeIf([&](const frontend::PlannedPresentation &presentation) {
        return !kept.contains(presentation.path);
    });
    plan.problems.removeIf(
        [&](const frontend::PlanProblem &problem) { return !kept.contains(problem.path); });
}

} // namespace calvenne::app
