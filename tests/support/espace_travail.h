#pragma once
// The work windows in a main-window area of 1366 × 740, in a fresh program
// folder with the catalogue, the doubles of the messages, file dialogs and
// printer in place; every window, the logbook and the sheet's state go at the end.
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"

#include <QMdiArea>
#include <gtest/gtest.h>

class EspaceTravail : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    MessagesScriptes messages;
    FichiersScriptes fichiers;
    ImprimanteEnregistreuse imprimante;
    ProgrammeTemporaire programme_{false};
    QMdiArea zone_;
};
