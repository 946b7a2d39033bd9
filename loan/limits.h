#pragma once
// The figures the calculator works within, shared by every search, schedule and plan.
namespace morvelin {

// The most instalments a loan can have: the count search stops there, and a schedule or plan
// holds at most this many rows after row 0.
inline constexpr int MostInstalments = 9999;

}  // namespace morvelin
