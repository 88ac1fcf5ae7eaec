#pragma once
// The standard streams of a program we start. It reads nothing of ours: its input is
// /dev/null. It writes to our output and error only where they are a terminal or a file; a
// pipe or socket there belongs to whoever started us (a shell's $(...), a script, a test),
// who would otherwise wait for the launched program's whole life to see the end of it.

namespace ostavel {

class ChildStreams {
public:
    ChildStreams();
    ~ChildStreams();
    ChildStreams(const ChildStreams&) = delete;
    ChildStreams& operator=(const ChildStreams&) = delete;

    // A descriptor for the child's fd 0, 1 or 2, or -1 where it is to inherit ours.
    int input() const { return null_; }
    int output() const { return output_; }
    int error() const { return error_; }

private:
    int null_;
    int output_;
    int error_;
};

}  // namespace ostavel
