#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

/** Runs the function in a child process and answers the text it returned, or nothing when the
    child did not return within the time limit (it is killed then) or ended some other way,
    for instance by running out of the memory it may take. A call that blocks or reads without
    end thus fails its test instead of hanging or exhausting the machine.

    The child is a fork of this process: the function sees this process's files and variables,
    and whatever it changes in memory stays in the child. */
std::optional<std::string> runInChildWithin (std::chrono::milliseconds limit,
                                             const std::function<std::string()>& function);
