#pragma once

namespace kl {

class KLProstaPrzegladarka;
class WorkArea;

// The work area of a wizard page's list, made the selected one so that the
// marked record can be read; none when the list, the firm or the area has
// gone.
WorkArea *wybierzObszarListy(KLProstaPrzegladarka *lista);

} // namespace kl
