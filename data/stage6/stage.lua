-- Stage 6, "Storm Front": a squall line rolls over the field. Droplets fall slanted by the
-- wind, gusts bend bullets in flight, cloud banks drop rain curtains and forked lightning, and
-- the Tempest builds from rain walls to a supercell before it drifts off.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen.

dofile("data/stage_kit.lua")
stageName = "Storm Front"
-- This stage runs heavier than the ones before it.
stageWeight = 1.8

-- The wind blows from the left; gusts turn bullets to this heading.
windHeading = 0.55
-- Turns between thunderclaps, while the storm is roused and thunders.
thunderclap = 40

-- Droplets, gusts and cyclones -----------------------------------------------------------

-- Droplets fall slanted by the wind and let go of a slow drop now and then.
function droplet(id)
  local t = getTurn()
  if t > 40 and t % period(150) < 12 and getY() < 300 then
    shots(4, {0.45, 0.7, 1}); blAbs(); blPolarCoord()
    fire(1.1 * pace(), windHeading * 0.5)
  end
  wait(11)
end

-- Gust runners cross the field, hanging a train of bullets below them; a gust notice turns
-- the whole train downwind. At every thunderclap one runner in two flashes a bolt at the
-- ship: the storm has its flooding spells and its thundering ones.
function gustRunner(id)
  local t = getTurn()
  if t < 20 then wait(1) return end
  if roused and getGameTurn() % thunderclap == 0 and id % 2 == 0 then
    shots(1, {1, 1, 0.6}); blAim(); blPolarCoord()
    fire(4.0 * pace(), 0)
  end
  if every(t, 50) then
    holding("windblown", 1, {0.8, 1, 0.9}); blAbs(); blPolarCoord()
    fire(1.1 * pace(), 0)
  end
  if t % 90 == 45 then noticeChilden("gust") end
  wait(0)
end

function windblown(id)
  wait(100000)
end

function windblown_gust(id)
  changeDirectionAbs(windHeading)
end

-- Cyclone turrets spin down, then turn a three-arm spiral, each arm turned from the last,
-- and a slow ring now and then.
function cycloneTurret(id)
  local t = getTurn()
  if not stands(t, 60, 640, 0, -1) then return end
  shots(3, {0.6, 1, 0.8}); blPolarCoord()
  spiralArms(3, 1.8 * pace(), 0.21 * id)
  -- Called every period(8) + 1 turns: one ring in each cycle.
  if t % period(70) <= period(8) then
    shots(2, {1, 0.9, 0.55}); blAbs(); blPolarCoord()
    ring(scaled(6), 0.85 * pace(), t * 0.02)
  end
  wait(period(8))
end

-- Cloud banks, lightning and hail ----------------------------------------------------------

-- Cloud banks settle under the top edge, sway, and drop rain curtains with one gap, forked
-- lightning, and seeds of rain that splash back up when they reach the ground.
function cloudBank(id)
  local t = getTurn()
  if t < 40 then wait(1) return end
  if t < 42 then setSpeed(0.3 * id, 0) end
  if t > 900 then setSpeed(0, -0.8) wait(100000) return end
  if getX() < 50 then setSpeed(0.3, 0) elseif getX() > getMaxX() - 50 then setSpeed(-0.3, 0) end
  if every(t, 150) then rainCurtain() end
  local bolt = t % period(120)
  if bolt == within(120, 10) then lightning() elseif bolt == within(120, 40) then noticeChilden("fork") end
  if t % period(80) == within(80, 30) then
    holding("seed", 4, {0.5, 0.8, 1}); blAbs(); blPolarCoord()
    blId(nextSerial()); fire(1.8 * pace(), (math.random() - 0.5) * 0.6)
  end
  if t % period(100) == within(100, 60) then hail() end
  wait(0)
end

-- A falling wall of rain across the whole field, slanted by the wind, with a gap at a random
-- place.
function rainCurtain()
  wallWithGap(4, {0.55, 0.75, 1}, windHeading * 0.25, 1.1 * pace())
end

-- Bolts flash toward the ship; on the cloud's notice each forks into three.
function lightning()
  holding("bolt", 1, {1, 1, 0.6}); blAim(); blPolarCoord()
  blId(nextSerial()); fire(3.0 * pace(), -0.35)
  blId(nextSerial()); fire(3.0 * pace(), 0.35)
end

function bolt(id)
  wait(100000)
end

function bolt_fork(id)
  if not answerOnce(id) or not onField() then return end
  shots(1, {1, 1, 0.8}); blRel(); blPolarCoord()
  fire(2.6 * pace(), 0)
  fire(2.6 * pace(), 0.4)
  fire(2.6 * pace(), -0.8)
  vanish()
end

function seed_fork(id) end

-- A seed of rain falls to the ground and tells its cloud, which answers with a spray.
function seed(id)
  callBackBelow(id, 330, "splash")
end

function cloudBank_splash(id)
  aimedSpray(2, {1, 0.7, 0.4}, scaled(3) + 1, 2.3 * pace(), 0.2)
end

-- Hailstones fly out, slow to a stop, then re-aim at the ship.
function hail()
  brakingRing("hailstone", 3, {0.85, 0.95, 1}, 5)
end

function hailstone(id)
  brakeThenAim(2.3 * pace())
end

-- The eye of the storm turns a flower of two rings in the calm middle, then drifts away.
function stormEye(id)
  local t = getTurn()
  if not stands(t, 90, 800, 0, 1.2, 1) then return end
  flower(scaled(8), t * 0.019, 1.4 * pace(), {0.7, 0.9, 1}, 0.9 * pace(), {0.5, 0.6, 1})
  wait(period(18))
end

-- The Tempest ----------------------------------------------------------------------------

-- Its phases follow its life, and every 750 turns time moves them on even when nobody hurts it;
-- it leaves after turn 3100.
function tempest(id)
  fourPhaseBoss(3100, 750, tempest_leave, function(t, phase)
    setSpeed(math.sin(t * 0.007) * 0.6, math.cos(t * 0.011) * 0.15)
    -- The gusts thunder along with the lightning phases.
    roused = phase ~= 2
  end, {tempest_rainWall, tempest_cyclone, tempest_forkedLightning, tempest_supercell})
end

-- Phase 1: rain curtains and short aimed streams of lightning.
function tempest_rainWall(t)
  if every(t, 110) then rainCurtain() end
  if t % 100 < 18 and t % 6 == 0 then
    shots(1, {1, 1, 0.6}); blAim(); blPolarCoord()
    fire(3.0 * pace(), -0.12); fire(3.0 * pace(), 0.12)
  end
  if every(t, 24) then
    shots(4, {0.6, 0.8, 1}); blAbs(); blPolarCoord()
    ring(scaled(8), 1.0 * pace(), t * 0.013)
  end
end

-- Phase 2: a two-arm cyclone spiral turned from the last volley, and hail.
function tempest_cyclone(t)
  if t % 3 == 0 then
    shots(3, {0.6, 1, 0.85}); blPolarCoord()
    spiralArms(2, 1.6 * pace(), 0.17)
  end
  if every(t, 90) then hail() end
end

-- Phase 3: bolts that fork on the boss's notice, inside a slow flower.
function tempest_forkedLightning(t)
  local c = t % period(70)
  throwOrCall(c == 0, c == within(70, 25), "fork", function()
    holding("bolt", 1, {1, 1, 0.6}); blAim(); blPolarCoord()
    local n = scaled(3)
    for i = 0, n - 1 do
      blId(nextSerial())
      fire(2.8 * pace(), (i - (n - 1) / 2) * 0.6 + 0.3)
    end
  end)
  if every(t, 18) then
    shots(2, {1, 0.85, 0.5}); blAbs(); blPolarCoord()
    ring(scaled(7), 1.0 * pace(), t * 0.021)
  end
end

-- Phase 4: the supercell: curtains, the cyclone and hail together.
function tempest_supercell(t)
  if every(t, 160) then rainCurtain() end
  if t % 5 == 0 then
    shots(3, {0.6, 1, 0.85}); blPolarCoord()
    spiralArms(3, 1.5 * pace(), 0.23)
  end
  if every(t, 120) then hail() end
end

-- At its time limit the boss stops firing and drifts off the top of the field.
function tempest_leave()
  roused = false
  bossLeaves(-1.4, 0)
end

function tempest_quit(id)
  bossDestroyed()
end

-- The timeline ---------------------------------------------------------------------------

-- The squall: droplets falling slanted all through the stage.
function squall(k)
  if k % 10 == 0 then
    local x = (k * 37) % 260 - 40
    looseEnemy("droplet", 2, {0.35, 0.45, 0.7}, 3, math.max(5, x), -8, 0.3, 0.43, nextSerial())
  end
end

function gust(y, sense)
  looseEnemy("gustRunner", 52, {0.8, 1, 0.9}, 8, sideEntry(sense), y, 0.5 * sense, 0, nextSerial())
end

-- The weather all through the stage: the squall and gust runners in three rows, each riding
-- against the next.
function weather(k)
  squall(k)
  threeRows(k, 20, 100, gust)
end

function cyclone(x, sense)
  looseEnemy("cycloneTurret", 51, {0.6, 1, 0.8}, 60, x, -8, 0, 1.1, sense)
end

function cloud(x, sense)
  looseEnemy("cloudBank", 50, {0.7, 0.75, 0.9}, 160, x, -8, 0, 1.2, sense)
end

function scene1()
  newScene()
  pause(60)
  spell(500, false, weather)
  cyclone(80, 1); cyclone(220, -1)
  spell(380, true, weather)
  spell(920, true, weather)
  cyclone(150, 1)
  spell(700, true, weather, function(k)
    if k == 300 then cyclone(60, -1); cyclone(240, 1) end
  end)
  spell(700, true, weather)
  pause(100)
end

function scene2()
  newScene()
  pause(60)
  cloud(90, 1)
  spell(700, false, weather, function(k)
    if k == 400 then cloud(210, -1) end
  end)
  spell(700, true, weather)
  looseEnemy("stormEye", 53, {0.7, 0.9, 1}, 260, 150, -8, 0, 1.0)
  spell(700, true, weather)
  cloud(70, 1); cloud(230, -1)
  spell(800, true, weather)
  pause(200)
end

function scene3()
  bossScene("tempest", 53, 2000, {0.75, 0.8, 1}, 1.0, 10, weather, 150, "Tempest")
end

function top()
  playScenes(scene1, scene2, scene3)
end
