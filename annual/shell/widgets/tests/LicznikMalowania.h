#pragma once

#include <QEvent>
#include <QObject>

namespace kl::test {

// Counts the paint events of the widget it is installed on.
class LicznikMalowania : public QObject {
public:
    int ile = 0;

protected:
    bool eventFilter(QObject *, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint)
            ++ile;
        return false;
    }
};

} // namespace kl::test
