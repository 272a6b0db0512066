// compare RUN_LISTING FOLDER [VARIANT...]
//
// Runs each listing of the folder and its twin in Lua in turn, checks that they print the same, and
// shows the median CPU time as a ratio to Lua's, with the peak memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// An odd count gives one middle round: of five sorted times, index 5 / 2 = 2 has two on either
// side.
constexpr int kRounds = 5;

using Command = std::vector<std::string>;

struct Measurement {
  double seconds = 0;
  long megabytes = 0;
  std::string output;
};

// Turns the forked child into the command, with its standard output going to the pipe.
[[noreturn]] void Become(const Command& command, int output) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  // execvp finds the end of the arguments by this null pointer.
  arguments.push_back(nullptr);
  dup2(output, STDOUT_FILENO);
  execvp(arguments[0], arguments.data());
  std::perror(arguments[0]);
  // Reached only when execvp has failed. _exit leaves the stdio buffers alone, whereas exit would
  // flush the child's copy of what the parent has printed but not yet written.
  _exit(EXIT_FAILURE);
}

double Seconds(timeval time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

Measurement Measure(const Command& command) {
  int ends[2];
  if (pipe(ends) != 0) std::exit(EXIT_FAILURE);
  const pid_t child = fork();
  if (child == 0) Become(command, ends[1]);
  // While the parent holds a write end, read cannot report the end of the output, and the loop
  // below would not finish.
  close(ends[1]);

  Measurement result;
  char buffer[4096];
  // The pipe is emptied before the wait: a child that prints more than the pipe holds blocks until
  // someone reads.
  for (ssize_t n = 0; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, n);
  close(ends[0]);
  rusage usage{};
  // wait4 gives the usage of this one child; getrusage with RUSAGE_CHILDREN would add up all the
  // earlier ones.
  wait4(child, nullptr, 0, &usage);
  result.seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  // Linux reports ru_maxrss in kilobytes. The division rounds down.
  result.megabytes = usage.ru_maxrss / 1024;
  return result;
}

/// The median measurement of each command. They take turns, so that a busy machine slows all alike.
std::vector<Measurement> MeasureInTurn(const std::vector<Command>& commands) {
  std::vector<std::vector<Measurement>> rounds(commands.size());
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < commands.size(); ++i) rounds[i].push_back(Measure(commands[i]));
  }
  std::vector<Measurement> medians;
  for (std::vector<Measurement>& measurements : rounds) {
    std::ranges::sort(measurements, {}, &Measurement::seconds);
    // The median is taken by time. Memory and output come from that same round.
    medians.push_back(measurements[kRounds / 2]);
  }
  return medians;
}

// The set orders the paths, as directory_iterator promises no order.
std::set<std::filesystem::path> FindListings(const char* folder) {
  std::set<std::filesystem::path> listings;
  for (const std::filesystem::path& path : std::filesystem::directory_iterator(folder)) {
    if (path.extension() == ".lst") listings.insert(path);
  }
  return listings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return EXIT_FAILURE;
  std::vector<std::string> variants(argv + 3, argv + argc);
  if (variants.empty()) variants = {"zemwin37", "zemwin7", "zemwin3", "zemwin"};

  std::printf("%-15s %15s", "", "Lua 5.4");
  for (const std::string& variant : variants) std::printf(" %13s", variant.c_str());

  bool allAgree = true;
  const auto listings = FindListings(argv[2]);
  // Each product starts at 1, the neutral factor.
  std::vector<double> products(variants.size(), 1);
  // A copy, because replace_extension below changes the path in place and the set's elements are
  // constant.
  for (std::filesystem::path path : listings) {
    std::vector<Command> commands;
    for (const std::string& variant : variants)
      commands.push_back({argv[1], "--variant", variant, path});
    // Lua goes last, so that medians.back() is its result and the indices before it match those of
    // the variants.
    commands.push_back({"lua5.4", path.replace_extension(".lua")});
    const std::vector<Measurement> medians = MeasureInTurn(commands);

    const Measurement& lua = medians.back();
    std::printf("\n%-15s %6.3f s %3ld MB", path.stem().c_str(), lua.seconds, lua.megabytes);
    for (size_t i = 0; i < variants.size(); ++i) {
      const bool agrees = medians[i].output == lua.output;
      const double ratio = medians[i].seconds / lua.seconds;
      std::printf(" %c%5.2f %3ld MB", agrees ? ' ' : '!', ratio, medians[i].megabytes);
      allAgree = allAgree && agrees;
      products[i] *= ratio;
    }
  }

  std::printf("\n%-31s", "geometric mean");
  for (const double product : products) {
    // With n listings this is the n-th root: ratios of 0.50 and 2.00 multiply to 1 and give a mean
    // of 1.00.
    std::printf("  %5.2f       ", std::pow(product, 1.0 / static_cast<double>(listings.size())));
  }
  std::printf(allAgree ? "\n" : "\n! prints something else than Lua does\n");
  return allAgree ? EXIT_SUCCESS : EXIT_FAILURE;
}
