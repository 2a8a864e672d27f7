#pragma once

#include "annual/edeclaration/EDeklaracjaUstawienia.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <iostream>
#include <utility>
#include <vector>

namespace kl::test {

// A schema folder as the program ships it: a form's schema under the name
// the program looks for, and a catalog that maps the official addresses of
// what it imports to files. The official schema is used when it is among the
// shared schemas, otherwise the one written for the tests together with the
// test copies of what it imports. Installed for its lifetime.
class FolderSchematow {
public:
    // (official address below the schema repository's "dziedzinowe/mf/", file in the tests' folder)
    using Import = std::pair<QString, QString>;

    FolderSchematow(const QString &nazwa, const QString &oficjalny, const QString &folderTestowy,
                    const QString &testowy, const std::vector<Import> &importy)
    {
        const QString wspolne = QStringLiteral(KL_SHARED_DIR "/schemas");
        const bool jestOficjalny = QFileInfo::exists(oficjalny);
        QFile::copy(jestOficjalny ? oficjalny : folderTestowy + QLatin1Char('/') + testowy,
                    m_dir.filePath(nazwa + QStringLiteral(".xsd")));
        QString wpisy;
        if (!jestOficjalny)
            for (const auto &[adres, plik] : importy)
                wpisy += QStringLiteral("  <uri name=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/%1\" "
                                        "uri=\"file://%2/%3\"/>\n")
                             .arg(adres, folderTestowy, plik);
        QFile katalog(m_dir.filePath(QStringLiteral("catalog.xml")));
        katalog.open(QIODevice::WriteOnly);
        katalog.write(QStringLiteral("<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n%1"
                                     "  <nextCatalog catalog=\"%2/catalog.xml\"/>\n</catalog>\n")
                          .arg(wpisy, wspolne)
                          .toUtf8());
        katalog.close();
        m_poprzednie = ustawieniaEDeklaracji();
        ustawieniaEDeklaracji().katalogSchematow = m_dir.path();
        static QStringList powiedziano;
        if (!powiedziano.contains(nazwa)) {
            powiedziano << nazwa;
            std::cout << nazwa.toStdString() << " checked against "
                      << (jestOficjalny ? "the official schema" : "the schema written for the tests")
                      << std::endl;
        }
    }
    ~FolderSchematow() { ustawieniaEDeklaracji() = m_poprzednie; }
    FolderSchematow(const FolderSchematow &) = delete;
    FolderSchematow &operator=(const FolderSchematow &) = delete;

private:
    QTemporaryDir m_dir;
    EDeklaracjaUstawienia m_poprzednie;
};

} // namespace kl::test
