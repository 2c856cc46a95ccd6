// Shuffle: the shuffle joker. One use moves every customer who holds a row place, instantly, to a
// place drawn at random among the held places of all rows, so that other wishes come to the row
// fronts. Food is not touched.
//
// BaggageShuffleButton (the click listener, added at start), around the frame of JokerButtonBase.h:
// - Pairs (customer, place) are collected row by row in allRow order, front place first. With
//   fewer than two customers the use ends at once: nothing moves, nothing is spent, no event.
// - The customers are shuffled (Fisher-Yates over the shared engine draw); the places keep their
//   order. Customer i then takes place i: a merge puff (ParticleType::BaggageMerge, no parent) at
//   where it stood, its targetTransform becomes the place, it stands exactly on the place's world
//   position, and the place records it (so the place's AIType is its kind).
// - Each customer's navigation agent is off while it is moved, which drops its walk; switched on
//   again it stands until a state gives it a destination. A customer still walking to its place
//   therefore arrives at once (its move state sees no distance left). Every moved customer faces
//   the identity rotation afterwards. Behaviour states are not switched.
// - The set of held places is the same before and after; empty places stay empty. A draw that
//   leaves everyone where they were is spent all the same.
#pragma once

#include "jokers/JokerButtonBase.h"

class Shuffle : public JokerButtonBase {
public:
    void BaggageShuffleButton();

protected:
    void Start() override;
};
