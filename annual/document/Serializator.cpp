#include "annual/document/Serializator.h"

namespace kl {

QString Serializator::WLPodkatalogKalmir()
{
    return QStringLiteral("Kalmir");
}

} // namespace kl
