#pragma once
// Parameterised tests run once on each instruction set of the processor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "series/serie.h"

inline bool memesBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs a test of the fixture `Base` on one instruction set and puts back the one in use;
// skipped where the processor lacks it.
template <class Base = testing::Test>
class SurJeu : public Base, public testing::WithParamInterface<JeuInstructions> {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!imposerJeuInstructions(GetParam()))
            GTEST_SKIP() << "this processor lacks the instruction set";
    }
    void TearDown() override
    {
        imposerJeuInstructions(enCours_);
        Base::TearDown();
    }

private:
    JeuInstructions enCours_ = jeuInstructionsEnCours();
};

using ParJeu = SurJeu<>;

inline std::string nomDuJeu(const testing::TestParamInfo<JeuInstructions>& info)
{
    switch (info.param) {
    case JeuInstructions::X86_64: return "X86_64";
    case JeuInstructions::AVX2: return "AVX2";
    case JeuInstructions::AVX512: return "AVX512";
    }
    return "";
}

#define SV_SUR_CHAQUE_JEU(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Jeux, Suite,                                                          \
                             testing::Values(JeuInstructions::X86_64, JeuInstructions::AVX2,       \
                                             JeuInstructions::AVX512),                             \
                             nomDuJeu)

// The sets wider than plain x86-64, for tests that compare them with it.
#define SV_SUR_CHAQUE_JEU_LARGE(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Larges, Suite,                                                        \
                             testing::Values(JeuInstructions::AVX2, JeuInstructions::AVX512),      \
                             nomDuJeu)
