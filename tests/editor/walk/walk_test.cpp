// The walk over every command: for each kind of document, seeded random
// sequences of the commands of both windows, the canvas keys, tools and a
// few mouse gestures, each dialog answered OK with random values or Cancel;
// every undo step gives back what it began with, and undoing everything
// gives back the original. A failing walk is shrunk to a short sequence
// that still fails, and printed. Also each command once on each kind.
//
// scripts/walk runs more seeds, longer walks or larger documents through
// ORVEL_WALK_SEEDS (a count, or first-last), ORVEL_WALK_STEPS and
// ORVEL_WALK_SIZE (such as 4000x3000).

#include "walk_runner.h"

#include <QString>
#include <gtest/gtest.h>
#include <iostream>

using namespace walk;

namespace {

constexpr int kSeeds = 5;
constexpr int kSteps = 200;

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

std::vector<uint32_t> Seeds()
{
    const QString text = qEnvironmentVariable("ORVEL_WALK_SEEDS");
    uint32_t first = 1;
    uint32_t last = kSeeds;
    if (text.contains(QLatin1Char('-'))) {
        first = text.section(QLatin1Char('-'), 0, 0).toUInt();
        last = text.section(QLatin1Char('-'), 1, 1).toUInt();
    } else if (text.toUInt() > 0) {
        last = text.toUInt();
    }
    std::vector<uint32_t> seeds;
    for (uint32_t s = first; s <= last && s >= first; ++s)
        seeds.push_back(s);
    return seeds;
}

QSize Size()
{
    const QStringList parts = qEnvironmentVariable("ORVEL_WALK_SIZE").split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QSize(parts[0].toInt(), parts[1].toInt());
    return QSize(40, 30);
}

std::string KindParamName(const ::testing::TestParamInfo<Kind>& info)
{
    return KindName(info.param);
}

class Walk : public ::testing::TestWithParam<Kind> {};

} // namespace

TEST_P(Walk, EveryStepUndoesToWhatItBeganWithAndTheEndToTheOriginal)
{
    const WalkSetup setup{GetParam(), Size()};
    const int steps = EnvInt("ORVEL_WALK_STEPS", kSteps);
    int actions = 0;
    int undoSteps = 0;
    for (uint32_t seed : Seeds()) {
        const Outcome outcome = RandomWalk(setup, seed, steps);
        actions += int(outcome.ran.size());
        undoSteps += outcome.steps;
        if (!outcome.passed) {
            const Outcome shortest = Shrink(setup, outcome);
            ADD_FAILURE() << "seed " << seed << ", " << Report(setup, shortest);
        }
    }
    std::cout << KindName(setup.kind) << ": " << Seeds().size() << " walks, " << actions << " actions, "
              << undoSteps << " undo steps\n";
}

TEST_P(Walk, EachCommandOnceThenUndoGivesBackTheDocument)
{
    const WalkSetup setup{GetParam(), Size()};
    for (const std::string& failure : OneStepEach(setup, 1))
        ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Walk, ::testing::ValuesIn(AllKinds()), KindParamName);
