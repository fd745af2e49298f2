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

// What a message quotes of a file: the characters a screen cannot show are
// written out, the others are left as they are.
TEST(Texte8bits, TexteCite)
{
    const struct
    {
        QString texte;
        QString cite;
    } cas[] = {
        {depuis1252(QByteArray(6, '\0')), QStringLiteral("\\x00\\x00\\x00\\x00\\x00\\x00")},
        {depuis1252("12\r\n34\x7f"), QStringLiteral("12\\x0D\\x0A34\\x7F")},
        {depuis1252("\x81\x9d"), QStringLiteral("\\x81\\x9D")},  // bytes the code page leaves undefined
        {QStringLiteral("1205 Z"), QStringLiteral("1205 Z")},
        {depuis1252("\xc9t\xe9 \xb0"), QStringLiteral("Été °")},
        {QStringLiteral("a\u202Eb\U0001F600"), QStringLiteral("a\\u202Eb\U0001F600")},
        {QString(QChar(0xD800)), QStringLiteral("\\uD800")},  // a surrogate alone
        // Printable for Qt, yet each starts a new line in a label.
        {QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a\\u2028b\\u2029c")},
        {QStringLiteral("a\u0085b\vc\fd"), QStringLiteral("a\\x85b\\x0Bc\\x0Cd")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texteCite(c.texte), c.cite) << c.texte.toStdString();
}

