/*
 * Chains two scale tweens, 0.1 seconds up and 0.15 down, the second started when the first ends.
 */
#include "ui/flyins/counter_bounce.h"

#include "platform/game.h"

namespace farmisle {

void bounceCounter(Game& game, Node& node) {
  Game* g = &game;
  Node* n = &node;
  game.tweens().start(n, TweenTarget::LocalScale, {1.3f, 1.3f}, 0.1, [g, n] {
    g->tweens().start(n, TweenTarget::LocalScale, {1, 1}, 0.15);
  });
}

}  // namespace farmisle
