/*
 * Keeps the open areas in a map of slots and moves the selection between them. Opening stamps a
 * slot with a rising counter and with the number selected before it; alias lookup compares the
 * stamps, and closing reads the earlier number to choose the next selection. Destruction closes
 * whatever is still open.
 */
#include "runtime/workarea/WorkAreas.h"

namespace kl {

WorkAreas::WorkAreas() = default;

WorkAreas::~WorkAreas()
{
    closeAll();
}

int WorkAreas::open(std::unique_ptr<WorkArea> area)
{
    int number = 1;
    // Closed numbers are used again: with 1 and 3 open, the next area gets 2.
    while (m_slots.count(number))
        ++number;
    Slot &slot = m_slots[number];
    slot.area = std::move(area);
    slot.previous = m_selected;
    slot.opened = ++m_opened;
    m_selected = number;
    return number;
}

WorkArea *WorkAreas::area(int number) const
{
    auto it = m_slots.find(number);
    return it == m_slots.end() ? nullptr : it->second.area.get();
}

int WorkAreas::byAlias(QStringView alias) const
{
    int best = 0;
    quint64 newest = 0;
    const QStringView wanted = alias.trimmed();
    for (const auto &[number, slot] : m_slots) {
        if (slot.opened > newest &&
            QStringView(slot.area->alias()).compare(wanted, Qt::CaseInsensitive) == 0) {
            best = number;
            newest = slot.opened;
        }
    }
    return best;
}

bool WorkAreas::select(int number)
{
    if (number != 0 && !m_slots.count(number))
        return false;
    m_selected = number;
    return true;
}

bool WorkAreas::close(int number)
{
    auto it = m_slots.find(number);
    if (it == m_slots.end())
        return false;
    // The result and the earlier number are taken first, since erasing the slot destroys the area.
    const bool ok = it->second.area->close();
    const int previous = it->second.previous;
    m_slots.erase(it);
    if (m_selected == number)
        m_selected = m_slots.count(previous) ? previous : 0;
    return ok;
}

void WorkAreas::closeAll()
{
    // close() erases the slot even when the area reports failure, so the loop ends.
    while (!m_slots.empty())
        close(m_slots.rbegin()->first);
    m_selected = 0;
}

std::vector<int> WorkAreas::numbers() const
{
    std::vector<int> out;
    for (const auto &entry : m_slots)
        out.push_back(entry.first);
    return out;
}

// With nothing selected this saves 0 and null, which match again at the end.
WorkAreas::Selection::Selection(WorkAreas &areas)
    : m_areas(areas), m_saved(areas.selected()), m_area(areas.current())
{
}

WorkAreas::Selection::~Selection()
{
    // The number may have gone and been given to another area meanwhile.
    m_areas.select(m_areas.area(m_saved) == m_area ? m_saved : 0);
}

} // namespace kl
