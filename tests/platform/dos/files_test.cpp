/*
 * Checks file streams and the replacement of files against what is really on disk. The stream test
 * runs random writes, reads and seeks on both a file and a string and compares them after each
 * step. The replacement test makes one file operation after another fail until none is left to
 * fail.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/base/bytes.h"
#include "platform/dos/directories.h"
#include "platform/dos/file_stream.h"
#include "platform/dos/test_switches.h"
#include "support/paths.h"

namespace zem {
namespace {

TEST(FileStream, BehavesLikeAnArrayOfBytes) {
  const auto stream = std::move(*FileStream::Open("a.dat", StreamMode::UpdateOrCreate));
  std::mt19937 random(1);
  std::string model;
  size_t position = 0;
  for (int step = 0; step < 2000; ++step) {
    const size_t count = random() % (step % 20 == 0 ? 70'000 : 50);
    if (const int action = random() % 3; action == 0) {
      const std::string bytes(count, static_cast<char>(step));
      ASSERT_EQ(stream->Write(bytes), DosError::None);
      // Like the file, the string grows when a write crosses its end: 5 bytes at position 3 of 4
      // make a length of 8.
      model.replace(position, count, bytes);
      position += count;
    } else if (action == 1) {
      std::vector<uint8_t> bytes(count);
      bytes.resize(stream->Read(bytes));
      ASSERT_EQ(AsText(bytes), model.substr(position, count));
      position += bytes.size();
    } else {
      const size_t target = random() % (model.size() + 1);
      // The unsigned difference wraps for a target further back, and the cast makes it negative
      // again: from 10 to 3 is -7.
      stream->Seek(static_cast<int64_t>(target - position), SeekOrigin::Current);
      position = target;
    }
    ASSERT_EQ(stream->Position(), static_cast<int64_t>(position));
    ASSERT_EQ(stream->Length(), static_cast<int64_t>(model.size()));
  }
  EXPECT_EQ(stream->Close(), DosError::None);
  EXPECT_EQ(test::ReadFile("a.dat"), model);
}

TEST(FileStream, ReportsFailedWrites) {
  const auto full = std::move(*FileStream::Open("/dev/full", StreamMode::Write));
  // The write itself succeeds because the bytes are only buffered; the full device is noticed when
  // Close writes them out.
  EXPECT_EQ(full->Write("x"), DosError::None);
  EXPECT_EQ(ErrnoOf(full->Close()), 28);
  EXPECT_TRUE(Failed((*FileStream::Open("/dev/null", StreamMode::Read))->Write("x")));
}

TEST(ReplaceFile, KeepsThePreviousFileWhereverItFails) {
  test::WriteFile("a.zmb", "old");
  for (int operations = 0;; ++operations) {
    FailFileOperationAfter(operations);
    const DosError error = ReplaceFile("A.ZMB", "new", "A.BAK");
    // A failure still pending means that the replacement finished before reaching it, so every
    // earlier point has been tried.
    if (IsFileFailurePending()) break;
    EXPECT_TRUE(Failed(error));
    EXPECT_EQ(test::ReadFile("a.zmb"), "old");
    // A failed attempt must leave neither a temporary file nor a backup behind.
    EXPECT_EQ(ListDirectory("*.*", kHiddenAttribute)->size(), 1u);
  }
  EXPECT_EQ(test::ReadFile("a.zmb"), "new");
  EXPECT_EQ(test::ReadFile("A.BAK"), "old");
}

}  // namespace
}  // namespace zem
