#include "platform/texte8bits.h"

#include <gtest/gtest.h>

TEST(Texte8bits, ChaqueOctetFaitLAllerRetour)
{
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous += char(i);
    const QString texte = depuis1252(tous);
    ASSERT_EQ(texte.size(), 256);
    EXPECT_EQ(vers1252(texte), tous);
}

TEST(Texte8bits, CaracteresDeLaPageDeCode)
{
    EXPECT_EQ(depuis1252("\xc9t\xe9 \x80 \x92 \xb0"), QStringLiteral("Été € ’ °"));
    EXPECT_EQ(vers1252(QStringLiteral("Été € ’ °")), QByteArray("\xc9t\xe9 \x80 \x92 \xb0"));
    // Outside the code page: one '?' each, never a multi-byte sequence.
    EXPECT_EQ(vers1252(QStringLiteral("a中b")), QByteArray("a?b"));
}
