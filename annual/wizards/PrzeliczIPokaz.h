#pragma once

#include <memory>

namespace kl {

class FormularzDane;

// After a wizard wrote into a store: its rules run, and when it is the form
// on screen every page of it is filled again and shown.
void przeliczIPokaz(const std::shared_ptr<FormularzDane> &oFD);

} // namespace kl
