/*
 * Checks how a Reason is worded and recognized, and how Result carries either a value or such a
 * Reason. A Reason is built from an entry of the reason list, with an optional subject and an
 * optional cause. Code that fails can return the bare entry, which converts to a failed Result,
 * and the caller tests the Result before asking for the value or the reason.
 */
#include "platform/reasons.h"
#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

struct ReasonTextCase {
    const char* name;
    Reason reason;
    const char* expected;
};

class ReasonTexts : public ::testing::TestWithParam<ReasonTextCase> {};

TEST_P(ReasonTexts, PutTheSubjectInPlaceAndTheCauseAfter) {
    EXPECT_EQ(GetParam().reason.text(), GetParam().expected);
}

// The entry decides where the subject goes: after the words for noPicturesFolderAt, before them
// for notAFolder. A cause follows a colon, as in "cannot create /p/Layerfold: disk full", and
// without one the colon is left out too. An empty subject still leaves the space before it.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonTexts,
    ::testing::Values(
        ReasonTextCase{"fixed", reason::truncated, "truncated"},
        ReasonTextCase{"subjectAfter", {reason::noPicturesFolderAt, "/home/ana/Obr\xC3\xA1zky"},
                       "no pictures folder /home/ana/Obr\xC3\xA1zky"},
        ReasonTextCase{"subjectFirst", {reason::notAFolder, "/home/ana/Pictures"},
                       "/home/ana/Pictures is not a folder"},
        ReasonTextCase{"subjectWithoutCause", {reason::cannotCreate, "/p/Layerfold"}, "cannot create /p/Layerfold"},
        ReasonTextCase{"subjectAndCause", {reason::cannotCreate, "/p/Layerfold", reason::diskFull},
                       "cannot create /p/Layerfold: disk full"},
        // Braces and format characters in a path are the path's own.
        ReasonTextCase{"subjectWithBraces", {reason::notAFolder, "/tmp/{}%s"}, "/tmp/{}%s is not a folder"},
        ReasonTextCase{"emptySubject", {reason::cannotCreate, ""}, "cannot create "}),
    [](const ::testing::TestParamInfo<ReasonTextCase>& info) { return std::string(info.param.name); });

// A Reason is matched by its entry alone. The subject does not count, and neither does the cause:
// permission is only why the creation failed, so is() denies it.
TEST(Reason, IsTheEntryItWasMadeFromWhateverItsSubject) {
    const Reason withSubject(reason::cannotCreate, "/p", reason::permission);
    EXPECT_TRUE(withSubject.is(reason::cannotCreate));
    EXPECT_FALSE(withSubject.is(reason::permission));
    EXPECT_TRUE(Reason(reason::outOfMemory).is(reason::outOfMemory));
    EXPECT_FALSE(Reason(reason::outOfMemory).is(reason::tooLarge));
    // Equal words are the same reason, wherever the literal lives.
    EXPECT_TRUE(Reason(ReasonText{"out of memory"}).is(reason::outOfMemory));
}

TEST(Result, HoldsAMoveOnlyValue) {
    // A unique_ptr cannot be copied, so this compiles only if Result moves the value in and
    // value() gives access that can be moved from.
    Result<std::unique_ptr<int>> result(std::make_unique<int>(7));
    ASSERT_TRUE(result);
    std::unique_ptr<int> taken = std::move(result.value());
    EXPECT_EQ(*taken, 7);
}

TEST(Result, HoldsTheReasonOfAFailure) {
    // The entry converts straight to a failure even though the value type is int.
    const Result<int> fromList = reason::notPng;
    ASSERT_FALSE(fromList);
    EXPECT_EQ(fromList.reason().text(), "not a PNG file");
    const Result<int> withSubject = Reason(reason::notAFolder, "/x");
    ASSERT_FALSE(withSubject);
    EXPECT_EQ(withSubject.reason().text(), "/x is not a folder");
}

TEST(Result, OfAnActionIsDoneOrHasAReason) {
    // A Result<void> made without arguments means success, which is what lets an action end with
    // "return {};".
    const Result<void> done;
    EXPECT_TRUE(done);
    const Result<void> refused = reason::readOnly;
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason().text(), "read-only file system");
    // Assigning a failure over a success has to bring both the failed state and its reason.
    Result<void> replaced = done;
    replaced = refused;
    ASSERT_FALSE(replaced);
    EXPECT_TRUE(replaced.reason().is(reason::readOnly));
}

}  // namespace
