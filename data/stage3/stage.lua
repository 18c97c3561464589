-- Stage 3, "Emberwood": a forest burning at dusk. Firefly swarms loop through the smoke, ember
-- pods spit sparks that split, smoke banks drop ash curtains with a clearing in them, torch
-- totems turn fire flowers; the Pyre Warden waits in the heartwood with rotating flames,
-- cinder rain that falls on its call, and a firestorm, and draws back into the smoke when its
-- time is up.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.
-- The stage script sits at (0, 0), so blOffset(x, y) in top places a launch on the field.

dofile("data/stage_kit.lua")
stageName = "Emberwood"

FLAME = {1.0, 0.55, 0.2}
EMBER = {1.0, 0.35, 0.25}
ASH = {0.75, 0.72, 0.7}
GLOW = {1.0, 0.95, 0.5}
MOSS = {0.55, 0.9, 0.35}
SMOKE = {0.6, 0.55, 0.75}

------------------------------------------------------------------------------------------
-- Scene 1: smoulder

-- Fireflies swoop in on a curve (id: 1 turns toward the right, -1 toward the left) and fire
-- aimed pairs of sparks that frame the ship.
function fireflyLoop(sense)
  local t = getTurn()
  changeDirectionAbs(getDirection() + sense * 0.012)
  if t > 30 and every(t, 24) and getY() < 300 then
    shots(4, GLOW); blAim()
    fan(2, faster(1.6), 0, 0.24)
  end
  if t > 400 then leave(sense * 1.5, -1.0) return end
  wait(0)
end

-- Ember pods hang in the smoke and spit sparks that split in two after a short flight.
function emberPod(side)
  local t = getTurn()
  if t < 60 then wait(60 - t) return end
  if t == 61 then setSpeed(0, 0.1) end
  if t > 600 then leave(side * 1.0, 0.9) return end
  if every(t, 26) then
    blClear(); blName("splitSpark"); shotsOf(1, FLAME); blAim()
    fan(2, faster(1.8), 0, 0.9)
  end
  if every(t, 44) then
    shots(3, GLOW)
    gapRing(scaled(16), faster(0.9), 0)
  end
  wait(0)
end

-- A spark flies for a while, then splits into two that fly on either side of its path.
function splitSpark()
  if getTurn() < 45 then wait(45 - getTurn()) return end
  shots(4, EMBER); blAbs()
  local d = getDirection()
  fire(faster(1.4), d - 0.3)
  fire(faster(1.4), d + 0.3)
  vanish()
end

-- A smoke bank rolls across the top and drops ash in a curtain with a clearing at id.
function smokeBank(clearing)
  local x = getX()
  if (x < clearing - 26 or x > clearing + 26) and x > 4 and x < getMaxX() - 4 then
    shots(3, ASH); blPlaneCoord()
    fire(0, faster(1.15))
    fire(0, faster(0.8))
  end
  wait(period(6))
end

-- Cinder moths dive in a wide weave and drop fans straight down.
function cinderMoth(phase)
  local t = getTurn()
  setSpeed(1.4 * math.sin(t * 0.03 + phase), 0.9)
  if t > 20 and every(t, 36) and getY() < 270 then
    shots(3, FLAME); blAbs()
    fan(scaled(4), faster(1.3), 0, 0.3)
  end
  wait(0)
end

-- Watch fires stand at the edge of the clearing and fire short aimed streams.
function watchFire()
  local t = getTurn()
  if t < 40 then wait(40 - t) return end
  if t == 41 then setSpeed(0, 0.2) end
  if t > 460 then leave(0, 1.6) return end
  if every(t, 140) then
    shots(1, GLOW)
    stream(scaled(4), faster(2.5), 0.3)
  end
  wait(0)
end

------------------------------------------------------------------------------------------
-- Scene 2: crown fire

-- Torch totems plant themselves and turn a fire flower: three arms whose volleys swell and
-- fade in speed, turning one way (id) and then the other.
function torchTotem(sense)
  local t = getTurn()
  if t < 80 then wait(80 - t) return end
  if t == 81 then setSpeed(0, 0) end
  if t > 720 then leave(0, -0.9) return end
  if every(t, 7) then
    local arms = scaled(3)
    local step = math.floor(t / 7) % 8
    local turn = sense * 1.2 * math.sin(t * 0.006)
    shots(4, FLAME)
    armsFrom(arms, faster(0.9 + 0.08 * step), turn + step * 0.04)
  end
  if every(t, 32) then
    shots(3, GLOW)
    gapRing(scaled(18), faster(1.0), 0)
  end
  wait(0)
end

-- Cinder pods drift down and throw held embers, which scatter in a fan when the pod says so.
function cinderPod(side)
  local t = getTurn()
  if t < 70 then wait(70 - t) return end
  if t == 71 then setSpeed(side * 0.2, 0.08) end
  if t > 620 then leave(side * 0.8, -0.8) return end
  local cycle = t % period(90)
  throwOrCall(cycle == 0, cycle == within(90, 50), "scatter", function()
    holding("heldEmber", 2, EMBER); blAbs()
    fan(scaled(5), faster(1.0), 0, 0.5)
  end)
  wait(0)
end

function heldEmber()
  wait(10000)
end

function heldEmber_scatter()
  if getLife() <= 0 then return end
  shots(4, GLOW)
  gapRing(scaled(10), faster(1.0), 0)
  vanish()
end

-- A cinder pod lost: its embers drop where they are, and the forest is told.
function cinderPod_quit(side)
  noticeChilden("scatter")
  noticeParent("podDown")
end

-- Burning branches fall across the field, trailing sparks sideways.
function fallingBranch(side)
  local t = getTurn()
  if t > 10 and every(t, 8) then
    shots(4, EMBER); blRel()
    fire(faster(1.0), 0.5)
  end
  wait(0)
end

------------------------------------------------------------------------------------------
-- Scene 3: the Pyre Warden

-- The Pyre Warden sways about the middle of the field: rotating flames while fresh, cinder rain
-- once hurt below 70 % of its life or after turn 1200, the firestorm below 35 % or after turn
-- 2300; after turn 3300 it draws back up into the smoke. Its volleys count the turns of their
-- phase.
function pyreWarden()
  threePhaseBoss(100, 3300, pyreWarden_withdraw,
                 function(t) setSpeed(swayX(t, 100, 78, 0.009), 0) end,
                 function(t) return threePhases(t, 0.7, 1200, 0.35, 2300) end,
                 {pyreWarden_flames, pyreWarden_cinderRain, pyreWarden_firestorm}, 0)
end

-- In every phase, first, the Warden calls ash wisps out of the smoke on either side.
function pyreWarden_summonWisps(p)
  if every(p, 90) then
    blClear(); blName("ashWisp"); shotsOf(2, ASH); blLife(6); blPlaneCoord()
    for side = -1, 1, 2 do
      blOffset(side * 70, 0); blId(side * p)
      fire(side * 0.2, 0.6)
    end
  end
end

-- Ash wisps drift down in a slow weave and fire aimed pairs that frame the ship.
function ashWisp(phase)
  local t = getTurn()
  if t % 8 == 0 then setSpeed(0.6 * math.sin(t * 0.025 + phase), 0.6) end
  if t > 30 and every(t, 50) and getY() < 300 then
    shots(4, ASH); blAim()
    fan(2, faster(1.3), 0, 0.2)
  end
  wait(0)
end

-- Phase 1: a flower of flame turning round, a second one swaying about the ship, gap rings
-- of glow, and now and then an aimed three-way volley of arrows.
function pyreWarden_flames(t, p)
  pyreWarden_summonWisps(p)
  if every(p, 7) then
    shots(4, FLAME); blAbs()
    ring(scaled(3), faster(1.15), p * 0.011)
    shots(4, EMBER)
    gapRing(scaled(5), faster(1.0), 0.3 * math.sin(p * 0.008))
  end
  if every(p, 16) then
    shots(3, GLOW)
    gapRing(scaled(23), faster(1.0), 0.1 * math.sin(p * 0.02))
  end
  if every(p, 200) then
    shots(1, GLOW); blAim()
    fan(3, faster(2.2), 0, 0.25)
  end
end

-- Phase 2: cinders are tossed up and hang; at the Warden's call they turn and fall on the
-- ship, and each that falls tells the Warden, which answers the first with a curtain.
function pyreWarden_cinderRain(t, p)
  pyreWarden_summonWisps(p)
  local cycle = p % period(140)
  throwOrCall(cycle < within(140, 40) and p % 4 == 0, cycle == within(140, 80), "fall", function()
    holding("tossedCinder", 3, EMBER); blAbs()
    fire(faster(1.6), PI + 1.3 * math.sin(p * 0.31))
  end)
  if every(p, 16) then
    shots(4, FLAME)
    gapRing(scaled(21), faster(1.0), 0)
  end
end

function tossedCinder()
  brakeAndHang(40)
end

function tossedCinder_fall()
  if getLife() <= 0 then return end
  changeDirectionAim(0.35 * math.sin(getX() * 1.3))
  changeSpeed(faster(1.5))
  noticeParent("cinderFell")
end

function pyreWarden_cinderFell()
  if not firstCallThisTurn() then return end
  shots(4, ASH)
  curtain(10, 300 / scaled(15), getPlayerX() + 50 * math.sin(getTurn() * 0.05), 22, faster(1.1))
end

-- Phase 3: the firestorm. A three-armed spiral turning ever faster and slower, splitting
-- sparks, and gap rings.
function pyreWarden_firestorm(t, p)
  pyreWarden_summonWisps(p)
  if every(p, 7) then
    shots(4, FLAME); blAbs()
    ring(scaled(3), faster(1.25), 2.5 * math.sin(p * 0.004))
  end
  if every(p, 60) then
    blClear(); blName("splitSpark"); shotsOf(1, GLOW); blAim()
    fan(4, faster(1.7), 0, 0.35)
  end
  if every(p, 18) then
    shots(3, EMBER)
    gapRing(scaled(26), faster(0.9), 0)
  end
  if every(p, 250) then
    shots(1, GLOW)
    stream(3, faster(2.3), 0.3)
  end
end

-- Time is up: the Warden draws back into the smoke above the field.
function pyreWarden_withdraw()
  bossLeaves(-1.0, 2)
end

function pyreWarden_quit()
  bossDestroyed()
end

------------------------------------------------------------------------------------------
-- The timeline

-- A cinder pod destroyed: a burning branch breaks loose above the ship.
function top_podDown()
  enemy("fallingBranch", 52, EMBER, 10, getPlayerX(), -8, 0, 1.8, 1)
end

function fireflies(x, sense, count)
  oneByOne(count, 14, function()
    enemy("fireflyLoop", 2, GLOW, 6, x, -8, 0, 1.7, sense)
  end)
end

function moths(count)
  oneByOne(count, 36, function(i)
    enemy("cinderMoth", 52, FLAME, 12, 40 + (i * 97) % 220, -8, 0, 0.9, i)
  end)
end

function top()
  newScene()
  pause(90)
  fireflies(60, 1, 7)
  pause(40)
  fireflies(240, -1, 7)
  pause(60)
  enemy("emberPod", 52, EMBER, 24, 90, -8, 0, 1.0, -1)
  enemy("emberPod", 52, EMBER, 24, 210, -8, 0, 1.0, 1)
  pause(200)
  enemy("smokeBank", 50, SMOKE, 100, -8, 30, 1.0, 0, 220)
  pause(200)
  moths(5)
  pause(100)
  enemy("watchFire", 51, GLOW, 30, 30, -8, 0, 1.5)
  enemy("watchFire", 51, GLOW, 30, 270, -8, 0, 1.5)
  fireflies(150, 1, 6)
  pause(200)
  enemy("smokeBank", 50, SMOKE, 100, getMaxX() + 8, 30, -1.0, 0, 80)
  enemy("emberPod", 52, EMBER, 24, 150, -8, 0, 1.0, 1)
  pause(250)
  fireflies(50, 1, 6)
  pause(50)
  fireflies(250, -1, 6)
  pause(150)
  moths(4)
  pause(150)
  enemy("watchFire", 51, GLOW, 30, 150, -8, 0, 1.5)
  pause(150)
  enemy("watchFire", 51, GLOW, 30, 40, -8, 0, 1.5)
  pause(150)

  newScene()
  pause(60)
  enemy("torchTotem", 51, FLAME, 70, 80, -8, 0, 1.0, 1)
  enemy("torchTotem", 51, FLAME, 70, 220, -8, 0, 1.0, -1)
  pause(250)
  fireflies(150, 1, 6)
  pause(150)
  enemy("cinderPod", 53, EMBER, 90, 150, -8, 0, 1.0, 1)
  enemy("watchFire", 51, GLOW, 30, 270, -8, 0, 1.5)
  pause(250)
  moths(4)
  pause(200)
  enemy("smokeBank", 50, SMOKE, 100, -8, 30, 1.0, 0, 150)
  pause(200)
  enemy("cinderPod", 53, EMBER, 90, 70, -8, 0, 1.0, 1)
  enemy("cinderPod", 53, EMBER, 90, 230, -8, 0, 1.0, -1)
  pause(300)
  enemy("watchFire", 51, GLOW, 30, 30, -8, 0, 1.5)
  fireflies(250, -1, 6)
  pause(200)
  enemy("torchTotem", 51, FLAME, 70, 150, -8, 0, 1.0, 1)
  enemy("watchFire", 51, GLOW, 30, 270, -8, 0, 1.5)
  pause(300)
  moths(5)
  pause(300)

  bossScene("pyreWarden", 51, 3000, {1.0, 0.45, 0.2}, 0.9, 30, nil, 120, "Pyre Warden")
  stageEnd()
end
