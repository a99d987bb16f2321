# What strace saw of the program. Every thread's calls go to a file of their own (strace -ff,
# one PREFIX.TID per thread), so a call is never split over two lines by another thread's call
# interleaving with it ("<unfinished ...>" / "<... resumed>").

# Sets STRACE_PREFIX to the strace command that traces every thread of a program into files
# named LOG.TID; the arguments after LOG are strace's own (-e trace=..., -ttt).
strace_prefix() {
    local log=$1; shift
    STRACE_PREFIX=(strace -ff --seccomp-bpf -qq "$@" -o "$log")
}

# Every line traced so far, thread after thread (a line still being written may be cut short).
trace_lines() {
    local file
    for file in "$1".*; do
        [ -f "$file" ] && cat -- "$file"
    done
    return 0
}
