#pragma once

#include "annual/edeclaration/tests/FolderSchematow.h"

namespace kl::test {

// The PIT-37 (30) schema: the official one when it is among the shared
// schemas, else the one written for these tests.
class SchematyPit37 : public FolderSchematow {
public:
    SchematyPit37()
        : FolderSchematow(QStringLiteral("PIT-37(30)"),
                          QStringLiteral(KL_SHARED_DIR "/schemas/wzor/2024/10/29/13556/schemat.xsd"),
                          QStringLiteral(KL_SOURCE_DIR "/annual/forms/pit37/tests/schematy"),
                          QStringLiteral("PIT-37(30)_testowy.xsd"),
                          {{QStringLiteral("2022/09/13/eD/DefinicjeTypy/StrukturyDanych_v12-0E.xsd"),
                            QStringLiteral("StrukturyDanych_testowe.xsd")}})
    {
    }
};

} // namespace kl::test
