/*
 * The single Module1 lives in a static pointer; reset destroys it, invalidating references taken
 * earlier.
 */
#include "Module1.h"

#include <memory>

namespace kalv {
namespace {
std::unique_ptr<Module1>& holder()
{
    static std::unique_ptr<Module1> state = std::make_unique<Module1>();
    return state;
}
} // namespace

Module1& Module1::instance()
{
    return *holder();
}

void Module1::reset()
{
    holder() = std::make_unique<Module1>();
}

} // namespace kalv
