#pragma once
// Test doubles of the services. Each one installs itself for its own lifetime
// and puts back the service that was in use before.
#include "platform/services.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

template <class Service, Service& (*actif)(), void (*installer)(Service*)>
class GardeService
{
public:
    explicit GardeService(Service& remplacant) : precedent_(&actif()) { installer(&remplacant); }
    ~GardeService() { installer(precedent_); }
    GardeService(const GardeService&) = delete;
    GardeService& operator=(const GardeService&) = delete;

private:
    Service* precedent_;
};

// Records every box and answers from a queue; with the queue empty, the
// button that Enter presses: the box's default, else its first (Ok or Oui).
class MessagesScriptes : public ServiceMessages
{
public:
    struct Message
    {
        QString titre;
        QString texte;
        BoutonsMessage boutons;
        IconeMessage icone;
        std::optional<ReponseMessage> defaut;
        bool boutonsNommes;
    };

    ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage boutons,
                            IconeMessage icone, std::optional<ReponseMessage> defaut, bool boutonsNommes) override;

    std::deque<ReponseMessage> reponses;
    std::vector<Message> affiches;
    // What the navigator does while a box is up (the keys typed on meanwhile),
    // once the box is recorded.
    std::function<void()> pendant;
    // Each box takes the keyboard as the desktop's own does: a window of its
    // own is active while it is up, and the window it was shown from gets the
    // keyboard back once it is closed.
    bool prendLeClavier = false;

    // The texts shown, in order, for short assertions.
    QStringList textes() const;

private:
    GardeService<ServiceMessages, serviceMessages, installerServiceMessages> garde_{*this};
};

// A clock that reads the instant the test set, as the system clock gives it:
// in the computer's zone of the moment.
class HorlogeFixe : public ServiceHorloge
{
public:
    explicit HorlogeFixe(const QDateTime& instant) : instant(instant) {}
    QDateTime maintenant() override { return instant.toLocalTime(); }

    QDateTime instant;

private:
    GardeService<ServiceHorloge, serviceHorloge, installerServiceHorloge> garde_{*this};
};

// Answers each dialog from a queue of paths (nothing = cancel); an empty queue cancels.
class FichiersScriptes : public ServiceFichiers
{
public:
    std::optional<QString> choisir(const DemandeFichier& demande) override;

    std::deque<std::optional<QString>> reponses;
    std::vector<DemandeFichier> demandes;

private:
    GardeService<ServiceFichiers, serviceFichiers, installerServiceFichiers> garde_{*this};
};

// Keeps every printed document: its lines with their font, and its pictures.
class ImprimanteEnregistreuse : public ServiceImpression
{
public:
    struct Ligne
    {
        QString texte;
        QString police;
        double points;
    };
    struct Document
    {
        std::vector<Ligne> lignes;
        std::vector<QImage> images;
        QStringList textes() const;
    };

    void police(const QString& nom, double points) override;
    void ligne(const QString& texte) override;
    void image(const QImage& image) override;
    bool terminer() override;

    std::vector<Document> documents;  // ended documents
    Document enCours;
    bool reussite = true;  // what terminer() answers

private:
    QString police_ = QStringLiteral("Courier New");
    double points_ = 11;
    GardeService<ServiceImpression, serviceImpression, installerServiceImpression> garde_{*this};
};

class PressePapiersDouble : public ServicePressePapiers
{
public:
    void ecrireTexte(const QString& t) override { texte = t; }
    QString lireTexte() override { return texte; }

    QString texte;

private:
    GardeService<ServicePressePapiers, servicePressePapiers, installerServicePressePapiers> garde_{*this};
};

class AideEnregistreuse : public ServiceAide
{
public:
    struct Appel
    {
        QString fichier;
        int contexte;
    };
    void afficher(const QString& fichier, int contexte) override { appels.push_back({fichier, contexte}); }
    void fermerTout() override { ++fermetures; }

    std::vector<Appel> appels;
    int fermetures = 0;

private:
    GardeService<ServiceAide, serviceAide, installerServiceAide> garde_{*this};
};
