#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/WorkArea.h"

#include <QStringView>

#include <map>
#include <memory>
#include <vector>

namespace kl {

// The numbered work areas of one program (or firm session) and which of
// them is selected. Numbers start at 1; 0 means none is selected. Each area
// remembers the area that was selected when it was opened, and closing the
// selected area selects that one again when it is still open.
class KL_EXPORT WorkAreas {
public:
    WorkAreas();
    ~WorkAreas();
    WorkAreas(const WorkAreas &) = delete;
    WorkAreas &operator=(const WorkAreas &) = delete;

    // Takes the area under the lowest free number and selects it.
    int open(std::unique_ptr<WorkArea> area);
    WorkArea *area(int number) const;
    // The most recently opened area of that alias (any case); 0 when none.
    int byAlias(QStringView alias) const;
    int selected() const { return m_selected; }
    WorkArea *current() const { return area(m_selected); }
    // 0 selects none; false for a number no area has.
    bool select(int number);
    bool close(int number);
    void closeAll();
    std::vector<int> numbers() const;

    // Makes the area selected at its making selected again when it goes,
    // if that area is still open (none otherwise): what every operation that
    // opens its own table or query does for its caller.
    class KL_EXPORT Selection {
    public:
        explicit Selection(WorkAreas &areas);
        ~Selection();
        Selection(const Selection &) = delete;
        Selection &operator=(const Selection &) = delete;
        int saved() const { return m_saved; }

    private:
        WorkAreas &m_areas;
        int m_saved;
        WorkArea *m_area;
    };

private:
    struct Slot {
        std::unique_ptr<WorkArea> area;
        int previous = 0;
        quint64 opened = 0;
    };
    std::map<int, Slot> m_slots;
    int m_selected = 0;
    quint64 m_opened = 0;
};

} // namespace kl
