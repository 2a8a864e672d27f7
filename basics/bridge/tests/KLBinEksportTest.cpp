#include "basics/bridge/KLBinEksport.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(KLBinEksport, ValuesComeBackInOrderAndPastTheEndGiveNeutralValues)
{
    KLBinEksport body;
    body.Zapisz(Value("Wersja"));
    body.Zapisz(Value(25));
    body.Zapisz(Value(true));

    KLBinEksport reader;
    reader.Dane(Value(body.Dane()));
    EXPECT_EQ(reader.CzytajC(), QString("Wersja"));
    EXPECT_EQ(reader.CzytajN(), Decimal(25));
    EXPECT_TRUE(reader.CzytajL());
    EXPECT_TRUE(reader.Czytaj().isUndefined());
    EXPECT_EQ(reader.CzytajC(), QString());
    EXPECT_EQ(reader.CzytajN(), Decimal(0));
    EXPECT_FALSE(reader.CzytajL());
}

TEST(KLBinEksport, TypedReadOfAnotherKindGivesNeutralValueAndStaysInStep)
{
    const QDate day(2025, 3, 4);
    const Value list = Value::array({Value("25"), Value(7), Value(day), Value(Decimal::fromParts(125, 2)),
                                     Value(false), Value::array({Value(1)}), Value("koniec")});
    KLBinEksport r(list);
    EXPECT_EQ(r.CzytajN(), Decimal(0)); // the text "25" is no number
    EXPECT_EQ(r.CzytajN(), Decimal(7));
    EXPECT_EQ(r.CzytajC(), QString()); // a date
    EXPECT_EQ(r.CzytajC(), QString()); // a number
    EXPECT_EQ(r.CzytajC(), QString()); // a logical
    EXPECT_FALSE(r.CzytajL());         // an array
    EXPECT_EQ(r.CzytajC(), QString("koniec"));

    KLBinEksport again(list);
    EXPECT_FALSE(again.CzytajL()); // a text is no logical
    EXPECT_EQ(again.Czytaj(), Value(7));
    EXPECT_EQ(again.Czytaj().date(), day);
    EXPECT_EQ(again.CzytajN(), Decimal::fromParts(125, 2));
}

TEST(KLBinEksport, ReadsPastTheEndAreCountedSoLaterValuesNeedARewind)
{
    // Four reads of an empty list: the cursor stands at 4, so of five values
    // appended afterwards only the fifth is reached.
    KLBinEksport list;
    EXPECT_TRUE(list.Czytaj().isUndefined());
    EXPECT_EQ(list.CzytajC(), QString());
    EXPECT_EQ(list.CzytajN(), Decimal(0));
    EXPECT_FALSE(list.CzytajL());
    for (int i = 1; i <= 5; ++i)
        list.Zapisz(Value(i));
    EXPECT_EQ(list.Czytaj(), Value(5));
    EXPECT_TRUE(list.Czytaj().isUndefined());

    KLBinEksport three(Value::array({Value(1), Value(2), Value(3)}));
    for (int i = 0; i < 4; ++i)
        three.Czytaj();
    three.Zapisz(Value(4));
    EXPECT_TRUE(three.Czytaj().isUndefined());

    // Only adopting an array rewinds; a text or no argument does not.
    const ArrayRef same = three.Dane(Value("nie tablica"));
    EXPECT_EQ(same, three.Dane());
    EXPECT_EQ(same->size(), 4u);
    EXPECT_TRUE(three.Czytaj().isUndefined());
    three.Dane(Value(same));
    EXPECT_EQ(three.Czytaj(), Value(1));
}

TEST(KLBinEksport, OneListReadsSeveralBodiesInTurn)
{
    KLBinEksport list;
    const Value first = Value::array({Value("Wersja"), Value(25), Value("2024")});
    const Value second = Value::array({Value("Inne")});
    list.Dane(first);
    EXPECT_EQ(list.CzytajC(), QString("Wersja"));
    EXPECT_EQ(list.CzytajN(), Decimal(25));
    list.Dane(second);
    EXPECT_EQ(list.CzytajC(), QString("Inne"));
    EXPECT_EQ(list.CzytajC(), QString());
    list.Dane(first);
    EXPECT_EQ(list.CzytajC(), QString("Wersja"));
}

TEST(KLBinEksport, AdoptedArraysAreTheCallersOwnButAnEmptyOneIsNotAdopted)
{
    const Value callers = Value::array({Value(1), Value(2)});
    KLBinEksport list(callers);
    EXPECT_EQ(list.Czytaj(), Value(1));
    EXPECT_EQ(list.Czytaj(), Value(2));
    list.Zapisz(Value(3));
    EXPECT_EQ(callers.size(), 3u);
    EXPECT_EQ(list.Czytaj(), Value(3));

    // new with an empty array starts a list of its own.
    const Value empty = Value::array();
    KLBinEksport fromEmpty(empty);
    fromEmpty.Zapisz(Value(1));
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(fromEmpty.Dane()->size(), 1u);

    KLBinEksport fromText(Value("Wersja"));
    EXPECT_TRUE(fromText.Dane()->empty());
    EXPECT_TRUE(fromText.Czytaj().isUndefined());

    // Init empties the list and rewinds; the old array is left alone.
    list.Init();
    EXPECT_TRUE(list.Dane()->empty());
    EXPECT_EQ(callers.size(), 3u);
}

TEST(KLBinEksport, ValuesAreHeldUnchanged)
{
    const Value nested = Value::array({Value("a")});
    KLBinEksport list;
    list.Zapisz(nested);
    list.Zapisz(Value());
    list.Zapisz(Value(QDate()));
    const Value back = list.Czytaj();
    EXPECT_EQ(back.arrayRef(), nested.arrayRef());
    EXPECT_TRUE(list.Czytaj().isUndefined()); // a stored undefined reads like the end
    const Value emptyDay = list.Czytaj();
    EXPECT_TRUE(emptyDay.isDate());
    EXPECT_TRUE(emptyDay.date().isNull());
}
