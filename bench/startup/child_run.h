// Runs a program as a fresh process and times it from the outside: spawn to its first-frame line, that
// line to its exit, and its peak memory as the kernel counted it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pim::bench {

struct ChildRun {
  bool ok = false;            // exit status 0
  double firstFrameMs = -1;   // spawn to the moment the first-frame line arrived; -1 without one
  double reportedMs = -1;     // the figure the line itself gives
  double exitMs = -1;         // the line to the end of the process
  double wallMs = -1;         // spawn to the end
  double peakMb = 0;          // largest resident set
  std::string output;         // stdout and stderr together
};

// env entries replace or add variables of this process's environment; an empty value removes one.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env = {});

double Median(std::vector<double> values);

}  // namespace pim::bench
