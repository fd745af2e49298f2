#include "platform/services.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// Unless a test installs its own double, a message box or a file dialog is a
// fault of the test: it fails at once instead of waiting for the timeout.
class MessageInattendu : public ServiceMessages
{
public:
    ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage, IconeMessage,
                            std::optional<ReponseMessage>, bool) override
    {
        ADD_FAILURE() << "unexpected message box: " << titre.toStdString() << " / "
                      << texte.toStdString();
        return ReponseMessage::Annuler;
    }
};

class FichierInattendu : public ServiceFichiers
{
public:
    std::optional<QString> choisir(const DemandeFichier&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
};

// Help never starts a viewer from a test.
class AideMuette : public ServiceAide
{
public:
    void afficher(const QString&, int) override {}
    void fermerTout() override {}
};

}  // namespace

int main(int argc, char** argv)
{
    // Every test runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pinned so that separators and date forms never depend on the machine.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Pinned too: the clock doubles give their instants as wall times of this
    // zone, and with no correction the program clock shows UTC.
    qputenv("TZ", "UTC");
    tzset();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    MessageInattendu messages;
    FichierInattendu fichiers;
    AideMuette aide;
    installerServiceMessages(&messages);
    installerServiceFichiers(&fichiers);
    installerServiceAide(&aide);
    const int resultat = RUN_ALL_TESTS();
    installerServiceMessages(nullptr);
    installerServiceFichiers(nullptr);
    installerServiceAide(nullptr);
    return resultat;
}
