/*
 * Gives the listener interface its one out-of-line definition, the virtual destructor.
 */
#include "runtime/dbf/TableListener.h"

namespace kl::dbf {

TableListener::~TableListener() = default;

} // namespace kl::dbf
