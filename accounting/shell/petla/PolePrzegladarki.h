#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <functional>

namespace kl::wertola {

// A text field with a pick list from a table: the first listed field is
// shown, the others are carried along in Rekord from the row whose shown
// field equals the text. The "..." button beside it lists the rows.
class KL_EXPORT PolePrzegladarki : public QLineEdit {
public:
    explicit PolePrzegladarki(QWidget *rodzic);

    QString plik;        // the table
    QStringList pola;    // listed fields: the first shown, the rest carried
    QStringList opis;    // column headings
    QList<int> dlugosc;  // column widths
    QList<Value> Rekord; // the listed fields' values of the picked row
    // How the table is opened (its work area, -1 when it cannot be); by
    // default OTWORZZBIOR of plik.
    std::function<int()> otworz;

    void create(int identyfikator);
    void wymagane(bool tak = true) { m_wymagane = tak; }
    bool czyWymagane() const { return m_wymagane; }
    // Shows the text and takes the matching row's values into Rekord (the
    // initial values when no row matches).
    void UstawDana(const QString &tekst);
    QString PobierzDana() const { return text(); }

    // The rows of the table: the listed fields' values, row by row.
    QList<QList<Value>> wiersze() const;
    // Opens the pick list; the chosen row becomes the field's value.
    void wybierz();

    int identyfikator() const { return m_id; }
    // The carried values before any row was picked.
    QList<Value> poczatkowe;

private:
    bool m_wymagane = false;
    int m_id = 0;
};

} // namespace kl::wertola
