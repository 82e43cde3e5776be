// EmptyFun: the do-nothing handler put into button fields that are never called.
#pragma once

namespace shell {

inline void EmptyFun() {}

}  // namespace shell
