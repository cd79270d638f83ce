#pragma once
// Registration of the actors' component types: characters, bows, arrows, hands, player,
// enemies and stages.

namespace Project {

// Registers Character, Bow, Arrow, FirstPersonHand, Player, Enemy and StageMesh (calling again
// changes nothing).
void RegisterActorComponents();

}  // namespace Project
