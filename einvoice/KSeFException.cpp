/*
 * Holds what the e-invoice system reported about a failure and turns it into text for the user.
 * members works both ways: it offers each field to the visitor and then takes back what the
 * visitor left in its place. toString builds the message from the same fields and asks DIAGNOSTYKA
 * on every call which of the two forms to give.
 */
#include "einvoice/KSeFException.h"

#include "suite/core/Diagnostyka.h"

namespace kl {

void KseFExceptionDetail::members(Members &m)
{
    // An unset code goes out as an empty value, so a reader can tell it from a code of 0. If
    // anything but a number comes back, the field and its flag stay as they were.
    Value kod = maKod ? Value(nExceptionCode) : Value();
    m.member("nExceptionCode", kod);
    if (kod.isNumber()) {
        nExceptionCode = int(kod.number().toInt64());
        maKod = true;
    }
    Value opis = maOpis ? Value(cExceptionDescription) : Value();
    m.member("cExceptionDescription", opis);
    if (opis.isText()) {
        cExceptionDescription = opis.text();
        maOpis = true;
    }
}

void KSeFException::members(Members &m)
{
    m.member("cReferenceNumber", cReferenceNumber);
    m.member("cServiceCode", cServiceCode);
    m.member("cServiceCtx", cServiceCtx);
    m.member("cServiceName", cServiceName);
    m.member("cTimeStamp", cTimeStamp);
    // The array holds copies, so changing a detail taken from it does not change this exception.
    // The list is rebuilt only when the visitor puts another array in place, which the pointer
    // comparison below detects.
    auto lista = std::make_shared<ValueList>();
    for (const KseFExceptionDetail &d : aExceptionDetailList)
        lista->push_back(Value(ObjectRef(std::make_shared<KseFExceptionDetail>(d))));
    Value v(lista);
    m.member("aExceptionDetailList", v);
    if (v.isArray() && v.arrayRef() != lista) {
        aExceptionDetailList.clear();
        // Elements that are not detail objects are left out.
        for (const Value &e : *v.arrayRef())
            if (const auto d = std::dynamic_pointer_cast<KseFExceptionDetail>(e.object()))
                aExceptionDetailList.append(*d);
    }
}

QString KSeFException::toString() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString tekst;
    if (DIAGNOSTYKA().wlaczona()) {
        const std::pair<const char *, const QString *> naglowek[] = {{"ReferenceNumber: ", &cReferenceNumber},
                                                                     {"ServiceCode:     ", &cServiceCode},
                                                                     {"ServiceCtx:      ", &cServiceCtx},
                                                                     {"ServiceName:     ", &cServiceName},
                                                                     {"TimeStamp:       ", &cTimeStamp}};
        // Each header line ends with a line break, so the one added before the first detail leaves
        // a blank line between them.
        for (const auto &[etykieta, wartosc] : naglowek)
            tekst += QString::fromLatin1(etykieta) + QLatin1Char('\t') + *wartosc + crlf;
        for (const KseFExceptionDetail &d : aExceptionDetailList) {
            if (!tekst.isEmpty())
                tekst += crlf;
            tekst += QLatin1Char('[') + QString::number(d.nExceptionCode) + QStringLiteral("] ") +
                     d.cExceptionDescription;
        }
        return tekst;
    }
    for (const KseFExceptionDetail &d : aExceptionDetailList) {
        // Leading empty descriptions add no line: "", "A", "B" give A and B on two lines.
        if (!tekst.isEmpty())
            tekst += crlf;
        tekst += d.cExceptionDescription;
    }
    return tekst;
}

std::shared_ptr<KSeFException> KSEFEXCEPTION()
{
    return std::make_shared<KSeFException>();
}

KseFExceptionDetail KSEFEXCEPTIONDETAIL(int kod, const QString &opis)
{
    return KseFExceptionDetail(kod, opis);
}

} // namespace kl
