#pragma once
// A bound on the depth of a recursive-descent parser. Every recursion of the parser holds
// one guard while it reads a nested part; a guard beyond the limit calls the parser's own
// error instead, so that a deeply nested text is refused rather than overflowing the stack.
#include <utility>

class TNestingGuard {
public:
    // fail raises; depth counts the guards alive.
    template <typename Fail>
    TNestingGuard(int& depth, int limit, Fail&& fail) : FDepth(depth)
    {
        if (FDepth >= limit)
            std::forward<Fail>(fail)();
        ++FDepth;
    }
    ~TNestingGuard() { --FDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

private:
    int& FDepth;
};
