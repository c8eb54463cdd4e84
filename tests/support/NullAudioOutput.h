#pragma once
// Test support: the sound tests play through OpenAL Soft's null output. A machine without it
// (another OpenAL, or OpenAL Soft built without the null backend) fails those tests, so a
// missing output is never mistaken for passing ones; KAV_ALLOW_NO_OPENAL_NULL=1 turns the
// failures into skips where that is known and accepted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace KAV::testing {

inline constexpr const char* kAllowNoNullAudioVariable = "KAV_ALLOW_NO_OPENAL_NULL";

[[nodiscard]] inline bool MayRunWithoutNullAudio()
{
    const char* allowed = std::getenv(kAllowNoNullAudioVariable);
    return allowed != nullptr && std::strcmp(allowed, "1") == 0;
}

} // namespace KAV::testing

// Ends the current test (or fixture set-up) unless `opened`: a failure, or a skip when
// KAV_ALLOW_NO_OPENAL_NULL=1.
#define KAV_REQUIRE_NULL_AUDIO_OUTPUT(opened)                                                      \
    do {                                                                                           \
        if (!(opened)) {                                                                           \
            if (::KAV::testing::MayRunWithoutNullAudio())                                          \
                GTEST_SKIP() << "OpenAL Soft's null output is missing (allowed by "                \
                                "KAV_ALLOW_NO_OPENAL_NULL=1)";                                     \
            FAIL() << "OpenAL could not open its null output (ALSOFT_DRIVERS=null): is this "      \
                      "OpenAL Soft, built with the null backend? KAV_ALLOW_NO_OPENAL_NULL=1 "      \
                      "skips the tests that need it";                                              \
        }                                                                                          \
    } while (0)
