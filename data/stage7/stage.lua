-- Stage 7, "Hive Heart": the last stage, inside the hive. Swarms of workers weave across the
-- field and sting in unison, scouts carry larvae that hatch on a call, comb walls close in
-- with narrow cells to slip through, and the Queen defends the brood through four phases.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen.

dofile("data/stage_kit.lua")
stageName = "Hive Heart"
-- The last stage runs heaviest.
stageWeight = 2.0

-- While the hive is roused the workers sting together every few turns.
stingEvery = 40

-- Workers, scouts and nurses --------------------------------------------------------------

-- Workers weave across the field on a wavering path; roused, one in three stings the ship,
-- otherwise they shed a grain of pollen now and then.
-- With the Queen gone the small ones fall silent and drift out on their last heading.
function worker(id)
  local t = getTurn()
  if bossGone then wait(100000) return end
  local sense = id % 2 == 0 and 1 or -1
  -- Clear of the top edge first, then the weave.
  if t > 30 then setSpeed(0.3 * sense, 0.25 + math.sin(t * 0.04 + id) * 0.5) end
  if t > 20 and onField() then
    if roused and getGameTurn() % stingEvery < 2 and id % 3 == 0 then
      shots(1, {1, 0.95, 0.4}); blAim(); blPolarCoord()
      fire(3.3 * pace(), 0)
    elseif t % period(170) < 2 then
      shots(4, {1, 0.85, 0.3}); blAbs(); blPolarCoord()
      fire(1.0 * pace(), (math.random() - 0.5) * 1.2)
    end
  end
  wait(1)
end

-- Scouts cross in rows, hanging larvae beneath them; at the scout's call the larvae hatch
-- into three grubs each.
function scout(id)
  local t = getTurn()
  if bossGone then wait(100000) return end
  if t < 20 then wait(1) return end
  local c = t % period(90)
  throwOrCall(c == 0, c == within(90, 40), "hatch", function()
    holding("larva", 3, {0.95, 0.95, 0.8}); blAbs(); blPolarCoord()
    blId(nextSerial()); fire(1.2 * pace(), 0)
  end)
  wait(0)
end

function larva(id)
  wait(100000)
end

function larva_hatch(id)
  burstIntoRing(id, 4, {1, 0.75, 0.35}, 3, 1.1 * pace())
end

-- Nurse turrets hover over the brood turning a flower of two rings and a spiral arm
-- turned relative to the last shot.
function nurseTurret(id)
  local t = getTurn()
  if not stands(t, 60, 640, 0, -1) then return end
  -- Called every 6 turns: a flower in each cycle.
  if t % period(30) < 6 then
    flower(scaled(5), t * 0.02 * id, 1.3 * pace(), {1, 0.8, 0.35}, 0.9 * pace(), {1, 0.55, 0.25})
  end
  shots(1, {1, 1, 0.7}); blRel(); blPolarCoord()
  fire(1.7 * pace(), 0.37 * id)
  wait(5)
end

-- Comb walls and stingers ------------------------------------------------------------------

-- Comb walls sink in from the top, drop rows of cells with two gaps, throw stingers, and
-- plant seeds that call back when they reach the floor; the wall answers with a spray.
function combWall(id)
  local t = getTurn()
  if t < 40 then wait(1) return end
  if t < 42 then setSpeed(0.25 * id, 0.05) end
  if t > 850 then setSpeed(0, -0.8) wait(100000) return end
  if getX() < 60 then setSpeed(0.25, 0.05) elseif getX() > getMaxX() - 60 then setSpeed(-0.25, 0.05) end
  if every(t, 160) then cellRow() end
  if t % period(90) == within(90, 45) then stingers() end
  if t % period(100) == within(100, 70) then
    holding("seed", 2, {1, 0.9, 0.5}); blAbs(); blPolarCoord()
    blId(nextSerial()); fire(1.7 * pace(), (math.random() - 0.5) * 0.8)
  end
  wait(0)
end

-- A falling row of comb cells across the field with two gaps.
function cellRow()
  local g1 = 30 + math.random() * 100
  local g2 = 170 + math.random() * 100
  shots(3, {1, 0.7, 0.2}); blPlaneCoord()
  local x = 5
  while x < getMaxX() do
    if math.abs(x - g1) > 20 and math.abs(x - g2) > 20 then
      blOffset(x - getX(), 0)
      fire(0, 1.0 * pace())
    end
    x = x + 10
  end
end

-- Stingers fly out in a ring, slow to a stop, then re-aim at the ship.
function stingers()
  brakingRing("stinger", 1, {1, 0.5, 0.3}, 4)
end

function stinger(id)
  brakeThenAim(2.4 * pace())
end

function seed(id)
  callBackBelow(id, 320, "bloom")
end

function combWall_bloom(id)
  aimedSpray(2, {1, 0.6, 0.3}, scaled(2) + 1, 2.2 * pace(), 0.25)
end

-- The drone mother turns slowly in the brood chamber, throwing out a four-arm pollen spiral
-- and rings of grubs, then sinks away.
function droneMother(id)
  local t = getTurn()
  if not stands(t, 90, 850, 0, 1.2, 1) then return end
  shots(4, {1, 0.7, 0.9}); blAbs(); blPolarCoord()
  local a = t * 0.037
  ring(4, 1.6 * pace(), a)
  -- Called every 9 turns: a ring of grubs in each cycle.
  if t % period(80) < 9 then
    shotsOf(3, {1, 0.9, 0.6})
    ring(scaled(7), 0.9 * pace(), -a)
  end
  wait(8)
end

-- The Queen ------------------------------------------------------------------------------

-- Her phases follow her life, and every 900 turns time moves them on even when nobody hurts
-- her; she leaves after turn 3700.
function queen(id)
  fourPhaseBoss(3700, 900, queen_leave, function(t, phase)
    setSpeed(math.sin(t * 0.009) * 0.7, math.sin(t * 0.013) * 0.2)
    -- The hive is roused while the Queen calls it, calm by spells while she lays her brood.
    roused = phase ~= 2 or t % 300 < 200
  end, {queen_royalFlower, queen_brood, queen_swarmSpiral, queen_frenzy})
end

-- Phase 1: a royal flower of two rings turning apart and an aimed even fan that leaves the
-- ship a lane.
function queen_royalFlower(t)
  if every(t, 14) then
    flower(scaled(8), t * 0.015, 1.4 * pace(), {1, 0.8, 0.3}, 0.9 * pace(), {1, 0.5, 0.7})
  end
  if every(t, 60) then
    shots(2, {1, 0.9, 0.5}); blAim(); blPolarCoord()
    fan(4, 2.4 * pace(), 0, 0.2)
  end
end

-- Phase 2: eggs that slow down around the Queen and hatch into rings on her call.
function queen_brood(t)
  local c = t % period(80)
  throwOrCall(c == 0, c == within(80, 50), "hatch", function()
    holding("egg", 2, {1, 0.95, 0.8}); blAbs(); blPolarCoord()
    local n = scaled(4)
    for i = 0, n - 1 do
      blId(nextSerial())
      fire(2.5, t * 0.05 + i * 2 * math.pi / n)
    end
  end)
  if t % 6 == 0 then
    shots(1, {1, 0.8, 0.5}); blPolarCoord()
    spiralArms(2, 1.7 * pace(), 0.29)
  end
end

function egg(id)
  changeSpeed(math.max(0.1, 2.5 - getTurn() * 0.06))
  wait(1)
end

function egg_hatch(id)
  burstIntoRing(id, 4, {1, 0.6, 0.8}, scaled(6), 1.2 * pace())
end

-- Phase 3: a four-arm swarm spiral turned from the last volley, and stingers.
function queen_swarmSpiral(t)
  if t % 4 == 0 then
    shots(4, {1, 0.75, 0.3}); blPolarCoord()
    spiralArms(4, 1.6 * pace(), 0.13)
  end
  if every(t, 80) then stingers() end
end

-- Phase 4: the frenzy: comb rows, the royal flower and stingers together.
function queen_frenzy(t)
  queen_royalFlower(t + 5)
  if every(t, 170) then cellRow() end
  if every(t, 100) then stingers() end
end

-- At its time limit the Queen stops and withdraws off the top of the field.
function queen_leave()
  roused = false
  bossLeaves(-1.4, 0)
end

function queen_quit(id)
  roused = false
  bossDestroyed()
end

-- The timeline ---------------------------------------------------------------------------

-- The swarm: workers streaming in from both top corners all through the stage.
function swarm(k)
  if k % 10 == 0 then
    local id = nextSerial()
    local x = id % 2 == 0 and 10 + (k % 70) or 290 - (k % 70)
    looseEnemy("worker", 2, {0.9, 0.75, 0.3}, 3, x, -8, 0, 1.0, id)
  end
end

function scoutRow(y, sense)
  looseEnemy("scout", 52, {1, 0.9, 0.6}, 8, sideEntry(sense), y, 0.5 * sense, 0)
end

-- The hive all through the stage: the swarm and scouts in three rows, each riding against the
-- next.
function hive(k)
  swarm(k)
  threeRows(k, 20, 90, scoutRow)
end

function nurse(x, sense)
  looseEnemy("nurseTurret", 51, {1, 0.8, 0.35}, 70, x, -8, 0, 1.1, sense)
end

function comb(x, sense)
  looseEnemy("combWall", 50, {1, 0.75, 0.3}, 180, x, -8, 0, 1.2, sense)
end

function scene1()
  newScene()
  pause(60)
  spell(400, false, hive)
  nurse(80, 1); nurse(220, -1)
  spell(500, true, hive)
  spell(900, true, hive)
  nurse(150, 1)
  spell(500, true, hive, function(k)
    if k == 300 then nurse(60, -1); nurse(240, 1) end
  end)
  spell(800, true, hive)
  pause(100)
end

function scene2()
  newScene()
  pause(60)
  comb(90, 1)
  spell(600, true, hive, function(k)
    if k == 400 then comb(210, -1) end
  end)
  spell(800, true, hive)
  looseEnemy("droneMother", 53, {1, 0.7, 0.9}, 280, 150, -8, 0, 1.0)
  spell(600, true, hive)
  comb(70, 1); comb(230, -1)
  spell(700, true, hive)
  pause(200)
end

function scene3()
  bossScene("queen", 53, 3400, {1, 0.8, 0.4}, 1.0, 10, hive, 150, "Queen")
end

function top()
  playScenes(scene1, scene2, scene3)
end
