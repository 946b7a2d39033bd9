#pragma once
// std::ranges::partition_point over the integers [first, last): the first one for which `goesOn`
// is false, when it is true for all before and false for all after. It probes the same integers in
// the same order as the standard algorithm over std::views::iota, which clang 14 cannot compile
// with the standard library of GCC 12 (the fuzzer's build).
namespace morvelin {

template <class Int, class Predicate>
Int partitionPoint(Int first, Int last, Predicate goesOn) {
    Int length = last - first;
    while (length > 0) {
        const Int half = length / 2;
        const Int middle = first + half;
        if (goesOn(middle)) {
            first = middle + 1;
            length = length - half - 1;
        } else {
            length = half;
        }
    }
    return first;
}

}  // namespace morvelin
