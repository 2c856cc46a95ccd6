/*
 * Redistributes the waiting customers over the places they hold. Customers and places are
 * collected into two parallel lists, only the customers are shuffled, and customer i is then
 * seated at place i, so each collected place gets exactly one customer. Collecting has to finish
 * before the first seating, because seating changes what the places record.
 */
#include "jokers/Shuffle.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "core/ParticleFactory.h"
#include "core/SoundCue.h"
#include "customers/AIManager.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "platform/Borrowed.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Button.h"

void Shuffle::Start() {
    if (engine::Button* button = Button()) {
        button->AddListener(this, &Shuffle::BaggageShuffleButton);
    }
}

void Shuffle::BaggageShuffleButton() {
    if (OpenBuyPanelWhenEmpty()) {
        return;
    }

    // Pair i: the customer recorded in place i, rows in allRow order, front place first.
    // Working lists kept across uses and scenes for their capacity.
    static engine::SceneVector<AIStateManager*> keptCustomers;
    static engine::SceneVector<AIRowSlot*> keptPlaces;
    engine::Borrowed borrowedCustomers(keptCustomers);
    engine::Borrowed borrowedPlaces(keptPlaces);
    auto& customers = *borrowedCustomers;
    auto& places = *borrowedPlaces;
    for (const AIRowControl* row : AIManager::Instance()->allRow) {
        if (row == nullptr) {
            continue;
        }
        for (AIRowSlot* place : row->AIRowSlots) {
            if (place != nullptr && place->CurrentAI) {
                // Both lists grow together, so that one index names a customer and the place it
                // holds.
                customers.push_back(place->CurrentAI.Get());
                places.push_back(place);
            }
        }
    }
    if (customers.size() < 2) {
        return;
    }

    // Position k - 1 receives one of the first k entries, possibly itself, and is then final. With
    // A, B, C: k = 3 and r = 0 gives C, B, A; k = 2 and r = 1 then leaves B where it is.
    for (int k = static_cast<int>(customers.size()); k >= 2; --k) {
        const int r = engine::Random::Range(0, k);
        std::swap(customers[static_cast<std::size_t>(k - 1)],
                  customers[static_cast<std::size_t>(r)]);
    }

    for (std::size_t i = 0; i < customers.size(); ++i) {
        AIStateManager& customer = *customers[i];
        AIRowSlot& place = *places[i];
        // Off, the agent drops its walk, so it neither walks back to the old place nor fights
        // the move.
        if (engine::NavAgent* agent = customer.Agent()) {
            agent->SetEnabled(false);
        }
        engine::Transform& body = customer.GetTransform();
        // The puff marks the spot being left, so it has to be spawned before SetPosition
        // overwrites that position.
        ParticleFactoryStatic::ParticleFactory::SpawnParticle(ParticleType::BaggageMerge,
                                                              body.Position(), nullptr);
        // The target changes together with the position; otherwise the customer would still be
        // bound for its former place.
        customer.targetTransform = place.GetTransform();
        body.SetPosition(place.GetTransform().Position());
        place.SetAI(&customer);
    }
    // A second pass, so that no agent is switched back on before all the customers stand on their
    // new places.
    for (AIStateManager* customer : customers) {
        customer->GetTransform().SetRotation(engine::kIdentityRotation);
        if (engine::NavAgent* agent = customer->Agent()) {
            agent->SetEnabled(true);
        }
    }

    SoundCue::Play(Sound::Shuffle);
    SpendJoker();
}
