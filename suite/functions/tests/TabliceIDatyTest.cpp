#include "suite/functions/Daty.h"
#include "suite/functions/Tablice.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(DzienRoboczy, WeekendsAndHolidaysMoveToTheNextWorkingDay)
{
    struct Przypadek {
        QDate data, oczekiwana;
    } przypadki[] = {
        {QDate(2024, 3, 20), QDate(2024, 3, 20)},   // Wednesday
        {QDate(2024, 3, 23), QDate(2024, 3, 25)},   // Saturday
        {QDate(2024, 3, 31), QDate(2024, 4, 2)},    // Easter Sunday, then Easter Monday
        {QDate(2024, 5, 30), QDate(2024, 5, 31)},   // Corpus Christi
        {QDate(2024, 4, 30), QDate(2024, 4, 30)},   // the day before the May holidays
        {QDate(2024, 5, 1), QDate(2024, 5, 2)},     // 1 May
        {QDate(2025, 12, 24), QDate(2025, 12, 29)}, // Christmas Eve from 2025 on, then the feasts and a
                                                    // weekend
        {QDate(2024, 12, 24), QDate(2024, 12, 24)}, // not yet in 2024
        {QDate(2021, 1, 1), QDate(2021, 1, 4)},
        {QDate(), QDate()},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(DZIENROBOCZY(p.data), p.oczekiwana) << p.data.toString(Qt::ISODate).toStdString();
}

TEST(DatyMiesiecy, EdgesOfMonthsAndEmptyArguments)
{
    EXPECT_EQ(PIERWSZYDZIENMIESIACA(Value(2024), Value(2)), QDate(2024, 2, 1));
    EXPECT_FALSE(PIERWSZYDZIENMIESIACA(Value(), Value(2)).isValid());
    EXPECT_FALSE(PIERWSZYDZIENMIESIACA(Value(2024), Value(13)).isValid());
    EXPECT_EQ(NTYDZIENNASTEPNEGOMIESIACA(2024, 12, 25), QDate(2025, 1, 25));
    EXPECT_EQ(NTYDZIENNASTEPNEGOMIESIACA(2023, 1, 31), QDate(2023, 2, 28));
    EXPECT_EQ(OSTATNIDZIENROKU(2024), QDate(2024, 12, 31));
}

TEST(Tablice, JoinLastContainsAndBounds)
{
    const Value lista = Value::array({Value("a"), Value(12), Value(QDate(2024, 1, 2))});
    EXPECT_EQ(AJOIN(lista, QStringLiteral(", ")), QStringLiteral("a, 12, 02.01.2024"));
    EXPECT_EQ(ALAST(lista), Value(QDate(2024, 1, 2)));
    EXPECT_TRUE(ALAST(Value::array()).isUndefined());
    EXPECT_TRUE(ACONTAINS(lista, Value(12)));
    EXPECT_FALSE(ACONTAINS(lista, Value("b")));
    EXPECT_TRUE(AINBOUND(lista, Value(3)));
    EXPECT_FALSE(AINBOUND(lista, Value(4)));
    EXPECT_FALSE(AINBOUND(lista, Value(0)));
    EXPECT_EQ(NVL(Value(), Value(5)), Value(5));
    EXPECT_EQ(NVL(Value(0), Value(5)), Value(0));
    for (int i = 0; i < 50; ++i) {
        const int r = RANDOM(3);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 3);
    }
}

} // namespace
} // namespace kl
