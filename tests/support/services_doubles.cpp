/*
 * Each call is logged for later assertions, then answered from a queue the test fills, with a
 * fallback when the queue is empty. The message double can also act like a modal box that takes
 * the keyboard while the test's `pendant` callback runs.
 */
#include "support/services_doubles.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <memory>

ReponseMessage MessagesScriptes::afficher(const QString& titre, const QString& texte, BoutonsMessage boutons,
                                          IconeMessage icone, std::optional<ReponseMessage> defaut,
                                          bool boutonsNommes)
{
    affiches.push_back({titre, texte, boutons, icone, defaut, boutonsNommes});
    // Only when `prendLeClavier` is set and a window is active does a temporary box appear, active
    // with its OK button focused; processEvents delivers that focus change before `pendant` runs.
    QWidget* fenetre = prendLeClavier ? QApplication::activeWindow() : nullptr;
    std::unique_ptr<QWidget> boite;
    if (fenetre) {
        boite = std::make_unique<QWidget>();
        auto* ok = new QPushButton(QStringLiteral("OK"), boite.get());
        boite->show();
        QApplication::setActiveWindow(boite.get());
        ok->setFocus();
        QApplication::processEvents();
    }
    if (pendant)
        pendant();
    // Hiding the box and reactivating the original window hands the keyboard back, as closing a
    // real box would.
    if (boite) {
        boite->hide();
        QApplication::setActiveWindow(fenetre);
    }
    if (!reponses.empty()) {
        const ReponseMessage r = reponses.front();
        reponses.pop_front();
        return r;
    }
    if (defaut)
        return *defaut;
    // With no queued answer and no default, Ok and OkAnnuler boxes answer Ok and every other
    // button set answers Oui.
    return boutons == BoutonsMessage::Ok || boutons == BoutonsMessage::OkAnnuler ? ReponseMessage::Ok
                                                                                  : ReponseMessage::Oui;
}

QStringList MessagesScriptes::textes() const
{
    QStringList t;
    for (const Message& m : affiches)
        t << m.texte;
    return t;
}

std::optional<QString> FichiersScriptes::choisir(const DemandeFichier& demande)
{
    demandes.push_back(demande);
    if (reponses.empty())
        return std::nullopt;
    const auto r = reponses.front();
    reponses.pop_front();
    return r;
}

QStringList ImprimanteEnregistreuse::Document::textes() const
{
    QStringList t;
    for (const Ligne& l : lignes)
        t << l.texte;
    return t;
}

void ImprimanteEnregistreuse::police(const QString& nom, double points)
{
    police_ = nom;
    points_ = points;
}

void ImprimanteEnregistreuse::ligne(const QString& texte)
{
    enCours.lignes.push_back({texte, police_, points_});
}

void ImprimanteEnregistreuse::image(const QImage& image)
{
    enCours.images.push_back(image);
}

bool ImprimanteEnregistreuse::terminer()
{
    // A document with no lines and no images is dropped, yet enCours is still reset and `reussite`
    // returned.
    if (!enCours.lignes.empty() || !enCours.images.empty())
        documents.push_back(enCours);
    enCours = Document();
    return reussite;
}
