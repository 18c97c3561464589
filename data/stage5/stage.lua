-- Stage 5, "Clockwork Foundry": the works of a great clock. Gear turrets turn rotating
-- flowers, sprockets trail spirals, conveyor carriages slide rivet walls across the floor, and
-- the Escapement ticks through four phases like a balance wheel before it winds itself away.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen.

dofile("data/stage_kit.lua")
stageName = "Clockwork Foundry"
-- This stage runs heavier than the ones before it.
stageWeight = 1.4

-- Scene 1 -------------------------------------------------------------------------------

-- Cog drones fall in lines and fire an aimed pair that leaves a gap on the ship: a ship that
-- stays put is safe from most of them, one that drifts walks into them.
function cogDrone(id)
  local t = getTurn()
  if t > 30 and getY() < 260 then
    shots(4, {1, 0.7, 0.3}); blAim(); blPolarCoord()
    local sp = 1.9 * pace()
    fire(sp, -0.16); fire(sp, 0.16)
    -- Now and then a drone closes the gap.
    if id % 23 == 0 then fire(sp * 1.1, 0) end
  end
  wait(period(70) + (id or 0) % 13)
end

-- Gear turrets drift in, stop, and turn a flower of two rings rotating against each other,
-- one quick and one drifting.
function gearTurret(id)
  local t = getTurn()
  if not stands(t, 60, 620, 0, -1) then return end
  -- The second ring is smaller and drifts out slowly: the flower opens behind the quick petals.
  local n = scaled(7)
  flower(n, t * 0.021 * id, 1.3 * pace(), {0.55, 1, 0.65}, 0.55 * pace(), {0.3, 0.8, 1}, n - 2)
  if t % 130 < 14 then
    shots(1, {1, 1, 0.8}); blAim(); blPolarCoord()
    fire(2.6 * pace(), 0)
  end
  wait(period(13))
end

-- Sprockets race across the field trailing a spiral of needles, turned relative to the last.
function sprocketRunner(id)
  if getTurn() < 10 then wait(1) return end
  shots(1, {1, 0.9, 0.5}); blRel(); blPolarCoord()
  fire(1.6 * pace(), 0.47 * id)
  wait(period(5))
end

-- Chain links ride the conveyor across the middle of the field, bobbing, and drop slow
-- pairs of diamonds that drift down. The id's sign is the riding sense, its size how many
-- drops a link skips (the boss's conveyor runs quieter).
function chainLink(id)
  local t = getTurn()
  local sense = id > 0 and 1 or -1
  setSpeed(0.55 * sense, math.sin(t * 0.05) * 0.3)
  if t > 20 and t % period(120 * math.abs(id)) < 10 then
    shots(2, {0.6, 0.7, 1}); blAbs(); blPolarCoord()
    fire(0.55 * pace(), 0.5); fire(0.55 * pace(), -0.5)
  end
  wait(9)
end

-- Scene 2 -------------------------------------------------------------------------------

-- Conveyor carriages slide along the top, drop rivet walls with one gap and hang fuses below
-- themselves; a fuse that reaches the floor sparks back, and the carriage answers with a fan.
function conveyorCarriage(id)
  local t = getTurn()
  if t < 30 then wait(1) return end
  if every(t, 110) then rivetWall() end
  if every(t, 45) then
    holding("fuse", 1, {1, 0.5, 0.2}); blAbs(); blPolarCoord()
    blId(nextSerial()); fire(1.6 * pace(), 0)
  end
  wait(0)
end

-- A falling wall of rivets across the field with a gap at a random place.
function rivetWall()
  wallWithGap(4, {0.8, 0.8, 0.9}, 0, 1.0 * pace())
end

function fuse(id)
  callBackBelow(id, 250, "spark")
end

function conveyorCarriage_spark(id)
  aimedSpray(2, {1, 0.4, 0.3}, scaled(4) + 1, 2.2 * pace(), 0.22)
end

-- Rivet layers stop, fan out rivets that slow to a halt, then fasten them: on the notice
-- every rivet turns toward the ship and flies. A layer shot down fastens its rivets at once.
fastened = {}

function rivetLayer(id)
  local t = getTurn()
  if t < 50 then wait(50 - t) return end
  if t < 52 then
    setSpeed(0, 0)
    holding("rivet", 3, {1, 0.85, 0.3}); blAbs(); blPolarCoord()
    local n = scaled(8)
    for i = 0, n - 1 do
      blId(nextSerial())
      fire(2.2, math.pi * 0.15 + i * math.pi * 1.7 / (n - 1) + math.pi * 0.5)
    end
    wait(70)
    return
  end
  if not fastened[id] then
    fastened[id] = true
    noticeChilden("fasten")
    wait(30)
    return
  end
  setSpeed(0, -1.2)
  wait(100000)
end

function rivetLayer_quit(id)
  if not fastened[id] then
    fastened[id] = true
    noticeChilden("fasten")
  end
end

function rivet(id)
  local t = getTurn()
  if braking(t, 2.2, 40, 0.05) then return end
  -- A rivet whose layer left without a word fastens itself.
  if t > 200 then rivet_fasten(id) end
  wait(20)
end

function rivet_fasten(id)
  if not answerOnce(id) then return end
  changeDirectionAim(0)
  changeSpeed(2.3 * pace())
  wait(100000)
end

-- The flywheel turns in the middle, throwing out a three-arm spiral with a ring now and then.
function flywheel(id)
  local t = getTurn()
  if not stands(t, 80, 900, 0, 1.3, 1) then return end
  shots(4, {1, 0.5, 0.9}); blAbs(); blPolarCoord()
  local a = t * 0.045
  ring(3, 1.7 * pace(), a)
  if t % period(60) < 4 then
    shotsOf(2, {0.6, 0.6, 1})
    ring(scaled(14), 1.2 * pace(), -a)
  end
  wait(3)
end

-- Scene 3: the Escapement ------------------------------------------------------------------

-- Its phases follow its life, and every 850 turns time moves them on even when nobody hurts it;
-- it leaves after turn 3500.
function escapement(id)
  fourPhaseBoss(3500, 850, escapement_leave, function(t, phase)
    setSpeed(math.sin(t * 0.008) * 0.5, 0)
    if every(t, 150) then escapement_pinions(phase) end
  end, {escapement_balanceWheel, escapement_tickShells, escapement_mainspring,
        escapement_overwound})
end

-- Pinions leave the boss, settle, and fire flowers; when the boss moves to another phase it
-- recalls them and they dive past the ship and away.
pinionPhase = 0
recalled = {}

function escapement_pinions(phase)
  holding("pinion", 52, {0.9, 0.75, 0.4}); blLife(8); blPlaneCoord()
  blId(nextSerial()); fire(-1.2, 0.6)
  blId(nextSerial()); fire(1.2, 0.6)
  if pinionPhase ~= phase then
    pinionPhase = phase
    noticeChilden("recall")
  end
end

function pinion(id)
  local t = getTurn()
  if t < 60 then wait(1) return end
  if t < 62 then setSpeed(0, 0) end
  if t > 320 then pinion_recall(id) return end
  shots(3, {0.9, 0.75, 0.4}); blAbs(); blPolarCoord()
  ring(scaled(4), 1.2 * pace(), t * 0.03)
  wait(period(26))
end

-- Pinions and shells share the boss's notices; each kind answers only its own.
function pinion_burst(id) end
function tickShell_recall(id) end

function pinion_recall(id)
  if id == nil or recalled[id] or not onField() then return end
  recalled[id] = true
  setSpeed(0, 1)
  changeDirectionAim(0.5)
  changeSpeed(2.5)
  wait(100000)
end

-- Phase 1: two rings turning against each other, with short aimed streams of needles.
function escapement_balanceWheel(t)
  if every(t, 14) then
    flower(scaled(10), t * 0.017, 1.4 * pace(), {1, 0.8, 0.4}, 0.6 * pace(), {0.5, 0.9, 1})
  end
  if t % 90 < 16 and t % 4 == 0 then
    shots(1, {1, 1, 1}); blAim(); blPolarCoord()
    fire(3.0 * pace(), 0)
  end
end

-- Phase 2: a fan of shells that slow down; a notice bursts them into rings.
function escapement_tickShells(t)
  local cycle = period(80)
  local c = t % cycle
  throwOrCall(c == 0, c == within(80, 50), "burst", function()
    holding("tickShell", 2, {1, 0.6, 0.2}); blAim(); blPolarCoord()
    local n = scaled(5)
    for i = 0, n - 1 do
      blId(nextSerial())
      fire(2.6, (i - (n - 1) / 2) * 0.45)
    end
  end)
  if every(t, 40) then
    shots(4, {0.9, 0.9, 0.5}); blAbs(); blPolarCoord()
    ring(scaled(10), 1.1 * pace(), t * 0.01)
  end
end

function tickShell(id)
  changeSpeed(math.max(0.1, 2.6 - getTurn() * 0.06))
  wait(1)
end

function tickShell_burst(id)
  burstIntoRing(id, 3, {1, 0.45, 0.25}, scaled(7), 1.3 * pace())
end

-- Phase 3: a four-arm spiral, each volley turned from the last, and hesitating needles
-- that stop and re-aim.
function escapement_mainspring(t)
  if t % 4 == 0 then
    shots(4, {0.7, 0.5, 1}); blPolarCoord()
    spiralArms(4, 1.6 * pace(), 0.11)
  end
  if every(t, 70) then
    blClear(); blName("hesitator"); shotsOf(1, {0.4, 1, 0.8}); blAbs(); blPolarCoord()
    ring(scaled(8), 2.4, t * 0.1)
  end
end

function hesitator(id)
  brakeThenAim(2.2 * pace())
end

-- Phase 4: the flower and the spiral together, and walls with a gap sweeping down.
function escapement_overwound(t)
  escapement_balanceWheel(t + 7)
  if t % 8 == 0 then
    shots(4, {0.7, 0.5, 1}); blPolarCoord()
    spiralArms(3, 1.5 * pace(), 0.19)
  end
  if every(t, 150) then rivetWall() end
end

-- At its time limit the boss stops firing and climbs off the top of the field.
function escapement_leave()
  bossLeaves(-1.5, 0)
end

function escapement_quit(id)
  bossDestroyed()
end

-- The timeline ---------------------------------------------------------------------------

function drone(x, dx)
  looseEnemy("cogDrone", 2, {0.9, 0.7, 0.4}, 4, x, -8, dx, 0.5, nextSerial())
end

function link(y, sense, quiet)
  looseEnemy("chainLink", 52, {0.6, 0.7, 1}, 6, sideEntry(sense), y, 0.55 * sense, 0,
             sense * quiet)
end

-- The conveyor chain: links in three rows, each riding against the next.
function chainBelt(k, step, quiet)
  threeRows(k, step, 110, function(y, sense) link(y, sense, quiet) end)
end

-- The belt of drones that keeps falling through the first two scenes, alternating sides,
-- with the chain running beneath it.
function droneBelt(k)
  chainBelt(k, 40, 1)
  if k % 10 == 0 then
    local side = (k / 10) % 2 == 0
    drone(side and 20 + (k % 80) or 280 - (k % 80), side and 0.35 or -0.35)
  end
end

function gearTurret_at(x, sense)
  looseEnemy("gearTurret", 51, {0.5, 1, 0.6}, 60, x, -8, 0, 1.1, sense)
end

function sprocketPass(y, sense)
  looseEnemy("sprocketRunner", 52, {1, 0.9, 0.5}, 10, sideEntry(sense), y, 1.4 * sense, 0.2,
             sense)
end

function carriage(sense)
  looseEnemy("conveyorCarriage", 50, {0.8, 0.8, 0.9}, 150, sideEntry(sense), 40, 0.5 * sense, 0,
             sense)
end

function layer(x)
  looseEnemy("rivetLayer", 2, {1, 0.85, 0.3}, 20, x, -8, 0, 1.8, nextSerial())
end

function scene1()
  newScene()
  pause(60)
  during(600, 10, droneBelt)
  gearTurret_at(80, 1); gearTurret_at(220, -1)
  during(700, 10, function(k)
    droneBelt(k)
    if k % 150 == 50 then sprocketPass(110 + (k % 300) / 5, (k % 300 == 50) and 1 or -1) end
  end)
  gearTurret_at(150, 1)
  during(700, 10, function(k)
    droneBelt(k)
    if k == 300 then gearTurret_at(60, -1); gearTurret_at(240, 1) end
    if k % 120 == 0 then sprocketPass(150, (k % 240 == 0) and 1 or -1) end
  end)
  during(500, 10, droneBelt)
  pause(150)
end

function scene2()
  newScene()
  pause(60)
  carriage(1)
  during(900, 10, function(k)
    droneBelt(k)
    if k % 150 == 100 then layer(60 + (k % 600) / 3) end
    if k == 400 then carriage(-1) end
  end)
  looseEnemy("flywheel", 53, {1, 0.5, 0.9}, 220, 150, -8, 0, 1.0)
  during(900, 10, function(k)
    droneBelt(k)
    if k == 300 or k == 600 then layer(60); layer(240) end
  end)
  carriage(1); carriage(-1)
  during(800, 10, function(k)
    droneBelt(k)
    if k % 160 == 0 then layer(90 + (k % 480) / 4) end
  end)
  pause(250)
end

-- Under the boss the conveyor runs on alone, quieter.
function scene3()
  bossScene("escapement", 53, 2600, {1, 0.85, 0.45}, 1.0, 10,
            function(k) chainBelt(k, 20, 2) end, 150, "Escapement")
end

function top()
  playScenes(scene1, scene2, scene3)
end
