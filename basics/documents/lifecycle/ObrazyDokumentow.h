#pragma once

#include "runtime/Export.h"

#include <functional>

class QPixmap;

namespace kl {

// The three marks of document lists; the pictures are the program's, made at its start-up.
enum class ObrazDokumentu {
    Ksef,      // XbpBitmapKsef: the e-invoice mark
    Zalacznik, // XbpBitmapPaperClip: the attachment mark
    Brak       // XbpBitmapNo: the empty mark
};

// The picture the program gave for a mark; a null picture until it installed its own. The rules only hand
// the pictures on: a caller that uses one includes <QPixmap>.
KL_EXPORT QPixmap obrazDokumentu(ObrazDokumentu rodzaj);
// An empty function takes the pictures away again.
KL_EXPORT void ustawObrazyDokumentow(std::function<QPixmap(ObrazDokumentu)> obrazy);

} // namespace kl
