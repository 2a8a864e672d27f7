#pragma once

#include "runtime/Export.h"
#include "suite/core/options/OpcjeCustom.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class QLineEdit;
class QLabel;

namespace kl {

class HYPERLACZE;
class PoleZwijane;
class PrzyciskZIkona;

// The e-invoice page of the program options: the company's environment, the
// state of the interactive session with its start and end, the access token
// and the link to the environment's web application. It talks to the
// component only through oKSeFApi.
class KL_EXPORT OpcjeKSeF : public OpcjeCustom {
public:
    explicit OpcjeKSeF(QWidget *strona = nullptr);
    ~OpcjeKSeF() override;

    // One of the page's fields: its text, shown in its widget when there is
    // one. Fields 1 to 4 show the session, 5 is the token.
    struct Pole {
        QString tekst;
        QPointer<QLineEdit> widget;
        QString dana() const;
        void ustawDana(const QString &t);
    };

    // Lays the page out from y downwards; y comes back below the last row.
    OpcjeKSeF &tworzPola(double &y);
    static int count() { return 10; }
    static QString scope() { return QStringLiteral("USTAW"); }
    OpcjeKSeF &wczytaj();
    bool poprawnie();
    OpcjeKSeF &zapisz();
    bool enable() override;
    bool disable() override;
    // Start a session: false when one is shown as started.
    bool rozpocznij();
    void zakoncz();
    void odswiez();
    void zmianaSrodowiska();

    // The environment choice: its items (caption, host) and the host chosen.
    struct Srodowisko {
        QString podpis;
        QString host;
    };
    const std::array<Srodowisko, 3> &srodowiska() const { return m_srodowiska; }
    QString wybraneSrodowisko() const;
    // Chooses the item of that host; another host (an empty one too) is kept
    // as the choice though no item shows it.
    void wybierzSrodowisko(const QString &host);

    Pole &pole(int i) { return m_pole.at(size_t(i - 1)); }
    const Pole &pole(int i) const { return m_pole.at(size_t(i - 1)); }
    QString napis() const { return m_napis; }
    // The link's address; empty when the page has no link.
    QString lacze() const { return m_lacze; }
    PrzyciskZIkona *oRozpocznij() const { return m_rozpocznij.get(); }
    PrzyciskZIkona *oZakoncz() const { return m_zakoncz.get(); }

private:
    // The session buttons and the token field follow the section.
    bool przelacz(bool wlaczone);
    void ustawNapis(const QString &tekst);

    std::array<Pole, 5> m_pole;
    std::array<Srodowisko, 3> m_srodowiska;
    std::unique_ptr<PoleZwijane> m_wybor;
    QString m_wybrane;
    QString m_napis;
    QPointer<QLabel> m_oNapis;
    QString m_lacze;
    QPointer<HYPERLACZE> m_oHyperLacze;
    std::unique_ptr<PrzyciskZIkona> m_rozpocznij;
    std::unique_ptr<PrzyciskZIkona> m_zakoncz;
};

KL_EXPORT std::unique_ptr<OpcjeKSeF> OPCJEKSEF(QWidget *strona = nullptr);

} // namespace kl
