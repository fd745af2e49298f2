/*
 * dossierProgramme gives the application's folder until definirDossierProgramme sets another one;
 * an empty string sets it back.
 */
#include "platform/programme.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(Programme, DossierDefiniPuisRendu)
{
    EXPECT_EQ(dossierProgramme(), QCoreApplication::applicationDirPath());
    definirDossierProgramme(QStringLiteral("/tmp/ailleurs"));
    EXPECT_EQ(dossierProgramme(), QStringLiteral("/tmp/ailleurs"));
    definirDossierProgramme(QString());
    EXPECT_EQ(dossierProgramme(), QCoreApplication::applicationDirPath());
}
