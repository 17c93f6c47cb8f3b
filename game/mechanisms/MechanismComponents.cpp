/*
 * Ties each mechanism class to the string under which the component registry knows it. The strings
 * are independent of the C++ identifiers: renaming a class does not change its string, and
 * whatever looks a component up by name keeps working only while the string stays the same.
 */
#include "mechanisms/MechanismComponents.h"

#include "engine/Fields.h"
#include "mechanisms/Bomb.h"
#include "mechanisms/DoorController.h"
#include "mechanisms/DoorOpen.h"
#include "mechanisms/DoorTrigger.h"
#include "mechanisms/ExtraMechanisms.h"
#include "mechanisms/ForceAdd.h"
#include "mechanisms/GlassObstaclemanager.h"
#include "mechanisms/ObstacleMover.h"
#include "mechanisms/Portal.h"
#include "mechanisms/Rotate.h"
#include "mechanisms/Wheel.h"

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
