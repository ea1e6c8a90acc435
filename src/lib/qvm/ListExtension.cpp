/*
 * Creates the shared generator on first use and hands out the same one by reference afterwards.
 */
#include "lib/qvm/ListExtension.h"

#include <random>

namespace lib::qvm {

engine::RandomStream& ListExtension::rng() {
    static engine::RandomStream stream{std::random_device{}()};
    return stream;
}

}  // namespace lib::qvm
