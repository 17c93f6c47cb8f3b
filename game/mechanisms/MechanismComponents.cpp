/*
 * Ties the mechanism classes listed below to the names by which the component registry knows them.
 * A single call fills the registry that is passed in, and nothing is kept here. Each name repeats
 * its class name letter for letter, down to the small m in GlassObstaclemanager. StarManager,
 * WaterDrainer, WaterMergeController and SpilledWaterRemover are not among the classes this
 * function registers.
 */
#include "game/mechanisms/MechanismComponents.h"

#include "game/mechanisms/Bomb.h"
#include "game/mechanisms/DoorController.h"
#include "game/mechanisms/DoorOpen.h"
#include "game/mechanisms/DoorTrigger.h"
#include "game/mechanisms/ExtraMechanisms.h"
#include "game/mechanisms/ForceAdd.h"
#include "game/mechanisms/GlassObstaclemanager.h"
#include "game/mechanisms/ObstacleMover.h"
#include "game/mechanisms/Portal.h"
#include "game/mechanisms/Rotate.h"
#include "game/mechanisms/Wheel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace sluice {

void RegisterMechanismComponents(ComponentRegistry& registry) {
    registry.Register<Bomb>("Bomb");
    registry.Register<GlassObstaclemanager>("GlassObstaclemanager");
    registry.Register<DoorController>("DoorController");
    registry.Register<Wheel>("Wheel");
    registry.Register<DoorOpen>("DoorOpen");
    registry.Register<DoorTrigger>("DoorTrigger");
    registry.Register<ExtraMechanisms>("ExtraMechanisms");
    registry.Register<ForceAdd>("ForceAdd");
    registry.Register<ObstacleMover>("ObstacleMover");
    registry.Register<Rotate>("Rotate");
    registry.Register<Portal>("Portal");
}

}  // namespace sluice
