/*
 * Stresses the storage behind string variables, temporaries and arrays by comparing it with
 * ordinary strings, filling it up and overwriting its own records. Strings live in blocks inside
 * segments of 32768 bytes, and a collection may move them, so a text is fetched again through its
 * variable's address after each change. Errors are read as numbers through ErrorOf. Block counts
 * taken before and after show whether anything was leaked.
 */
#include "strings/string_space.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/base/far_buffer.h"
#include "strings/array.h"
#include "strings/string_handlers.h"
#include "support/raised_error.h"

namespace zem {
namespace {

using test::ErrorOf;

class StringSpace : public testing::Test {
 protected:
  static constexpr uint32_t kVariables = 3000;

  void SetUp() override {
    ASSERT_TRUE(InitStringSpace());
    ResizeValueArray(NameClass::String, kVariables);
    ResizeValueArray(NameClass::StringArray, 1);
    // Every test starts without strings, as the storage is global and outlives the fixture.
    ClearStringsAndArrays();
  }

  static FarAddress Variable(uint32_t i) { return ValueArrayAddress(NameClass::String) + 4 * i; }
  static FarAddress Array() { return ValueArrayAddress(NameClass::StringArray); }

  uint32_t Random(uint32_t limit) { return random_() % limit; }

  std::string RandomText() {
    // One text in 200 may be up to 32760 characters long, the most that the tests store in one
    // string. The others stay below 120, so that blocks of very different sizes mix.
    std::string text(Random(200) == 0 ? Random(32761) : Random(120), ' ');
    for (char& character : text) character = static_cast<char>(random_());
    return text;
  }

  // Seeded by default, so a failing step comes again at the same place in the next run.
  std::mt19937 random_;
};

TEST_F(StringSpace, KeepsThousandsOfStringsThroughManyCollections) {
  std::vector<std::string> model(kVariables);
  for (int step = 0; step < 100000; ++step) {
    const uint32_t a = Random(kVariables);
    const uint32_t b = Random(kVariables);
    switch (Random(4)) {
      case 0:
        model[a] = RandomText();
        AssignString(Variable(a), TempStringFromText(model[a]));
        break;
      case 1:
        model[a] = model[b];
        AssignString(Variable(a), Variable(b));
        break;
      case 2:  // The text lies in the very block that is given up.
        model[a].erase(0, model[a].size() / 8);
        AssignText(Variable(a), TextOf(Variable(a)).substr(TextOf(Variable(a)).size() / 8));
        break;
      default:
        std::swap(model[a], model[b]);
        SwapVariableDescriptors(Variable(a), Variable(b));
    }
  }
  for (uint32_t i = 0; i < kVariables; ++i) ASSERT_EQ(TextOf(Variable(i)), model[i]) << i;
  // Assigning a temporary uses it up, so none may be left over.
  EXPECT_EQ(CountTempStrings(), 0);
}

TEST_F(StringSpace, CollectionMovesSmallBlocksPastALargeOneAndFreesEmptiedSegments) {
  // Two texts of 20000 do not fit into one segment, so the three long ones need three; the text of
  // 10 goes in beside one of them.
  const size_t lengths[] = {20000, 20000, 10, 20000};
  for (uint32_t i = 0; i < 4; ++i) AssignText(Variable(i), std::string(lengths[i], 'a' + i));
  ASSERT_EQ(CountStringSegments(), 3);
  const int blocks = CountBlocks();
  AssignText(Variable(3), "");

  CompactStrings(0);
  EXPECT_EQ(CountStringSegments(), 2);
  EXPECT_EQ(CountBlocks(), blocks - 1);
  // A block costs 6 bytes besides its text. With the fourth text gone, the short one moves up
  // behind the first, 20006 bytes on, and the second stays alone in its segment with 32768 - 20006
  // = 12762 bytes free.
  EXPECT_EQ(FreeStringBytes(), 32768u - 20006);
  EXPECT_EQ(TextOf(Variable(2)).data(), TextOf(Variable(0)).data() + 20006);
  EXPECT_EQ(TextOf(Variable(2)), "cccccccccc");
}

TEST_F(StringSpace, IsFullAfter128SegmentsAndRecovers) {
  // With its 6 extra bytes such a text leaves 2 of a segment's 32768, so each one fills a segment.
  const std::string longest(32760, 'x');
  for (uint32_t i = 0; i < 128; ++i) AssignText(Variable(i), longest);
  EXPECT_EQ(ErrorOf([&] { AssignText(Variable(128), "one more"); }), -8);
  EXPECT_EQ(ErrorOf([&] { TempStringFromText("one more"); }), -8);
  // The failed calls must leave neither a half-made string nor a temporary that keeps its place.
  EXPECT_EQ(TextOf(Variable(128)), "");
  EXPECT_EQ(CountTempStrings(), 0);

  // Giving up one long text is enough to make room again.
  AssignText(Variable(5), "short");
  AssignText(Variable(128), "one more");
  EXPECT_EQ(TextOf(Variable(128)), "one more");
  EXPECT_EQ(TextOf(Variable(127)), longest);
}

TEST_F(StringSpace, HasAHundredTemporariesAndReleasesThoseNoSlotNames) {
  ValueSlot kept[2];
  // A slot that holds a number must not be mistaken for one that names a string.
  kept[0].SetDouble(1.5);
  for (int i = 0; i < 100; ++i) {
    const FarAddress temporary = TempStringFromText(std::to_string(i));
    if (i == 70) kept[1].SetAddress(temporary);
  }
  EXPECT_EQ(ErrorOf([] { TempStringFromText("x"); }), 14);

  ReleaseTempStringsExcept(kept);
  CompactStrings(0);
  EXPECT_EQ(CountTempStrings(), 1);
  EXPECT_EQ(TextOf(kept[1].Address()), "70");
  // Just "70" is left, with 2 characters and 6 extra bytes.
  EXPECT_EQ(FreeStringBytes(), 32768u - 8);
}

TEST_F(StringSpace, SurvivesSpoiltDescriptorsAndHeaders) {
  const int blocks = CountBlocks();
  for (int step = 0; step < 30000; ++step) {
    const FarAddress variable = Variable(Random(200));
    const auto block = ReadFar<FarAddress>(variable);
    const FarAddress nonsense[] = {static_cast<FarAddress>(random_()), Variable(Random(200)),
                                   ReadFar<FarAddress>(Variable(Random(200))), UINT32_MAX};
    // Hits the variable's own pointer or one of the first two words of what it points to. The
    // nonsense includes addresses that are valid but belong to another variable, which are harder
    // to tell from good ones.
    const FarAddress victims[] = {variable, block, block + 4};
    if (Random(20) == 0) WriteFar<FarAddress>(victims[Random(3)], nonsense[Random(4)]);
    // Errors are expected here and their numbers do not matter. The calls must come back, and the
    // free space must stay within one segment.
    ErrorOf([&] { AssignString(variable, Variable(Random(200))); });
    ErrorOf([&] { AssignString(Variable(Random(200)), TempStringFromText(RandomText())); });
    ASSERT_LE(FreeStringBytes(), 32768u);
  }
  ClearStringsAndArrays();
  // After the clearing no block may be missing or left over, whatever was overwritten.
  EXPECT_EQ(CountBlocks(), blocks);
  AssignText(Variable(0), "sound");
  EXPECT_EQ(TextOf(Variable(0)), "sound");
  EXPECT_EQ(TextOf(Variable(1)), "");
}

TEST_F(StringSpace, ASpoiltArrayFreesNoForeignBlockAndLeaksNone) {
  const FarBuffer foreign(64);
  // Counted with the foreign buffer but before the array, so the final comparison finds both a
  // leaked array and a freed buffer.
  const int blocks = CountBlocks();
  const int32_t bound = 100;
  DimArray(Array(), ArrayElementType::String, {&bound, 1});
  WriteFar<Selector>(Array() + offsetof(ArrayDescriptor, data), SelectorOf(foreign.Address()));

  EXPECT_EQ(ErrorOf([] { ArrayView(Array(), ArrayElementType::String); }), 77);
  // The descriptor now names the foreign buffer, so freeing must leave that alone. The array's
  // real data is no longer reachable through it and has to be gone after the clearing.
  FreeArrayData(Array(), ArrayElementType::String);
  EXPECT_EQ(foreign.Size(), 64u);
  ClearStringsAndArrays();
  EXPECT_EQ(CountBlocks(), blocks);
}

}  // namespace
}  // namespace zem
