#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The RW and RN document templates and the signature text of a data folder,
// kept in its Szablony.xml. Callers load, read or assign the texts, and save.
class KL_EXPORT Szablony : public Object {
public:
    // An empty folder is the firm's data folder KatalogKorzenia.
    explicit Szablony(const QString &katalog = {});
    void init(const QString &katalog = {});

    // Fills the seven texts from the file; a missing file or element gives "".
    void load();
    // Writes the file whole, each text trimmed of surrounding blanks.
    void save();

    // The file's path: the folder followed by "Szablony.xml".
    QString sciezka() const;

    // The seven texts by their names, for expressions.
    QString className() const override;
    void members(Members &m) override;

    // The class object of SZABLONY.
    static Value klasa();

    QString RWTytul;
    QString RWNaglowek;
    QString RWStopka;
    QString RNTytul;
    QString RNNaglowek;
    QString RNStopka;
    QString RPodpis;

private:
    QString cKatalog;
};

// The exported class function: the class object, created and registered on
// the first call. Expressions make an object with "Szablony:new"(folder) and
// send it "Szablony:load" and "Szablony:save".
KL_EXPORT Value SZABLONY();

} // namespace kl
